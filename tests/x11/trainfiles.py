"""Train data files for the black-box tables, made and read with the project's own tool
(zqtrain-cli build and dump): fixtures in, and the saved bytes of the editor out.

The tool's path comes from the environment (ZQ_CLI, set by CMake)."""
import copy
import json
import os
import subprocess

CLI = os.environ.get("ZQ_CLI", "")

# The fields of a new train, as the tool's JSON gives them.
DEFAULT_TRAIN = {
    "trainType": 0, "company": 0, "trainId": 0,
    "startSound": 0, "driveSound": 0, "hornSound": 0, "brakeSound": 0,
    "minCars": 2, "maxCars": 7, "standardCars": 5, "speed": 0, "fare": 0,
    "capacity": [0] * 7, "runningCost": [0] * 7, "price": [0] * 7,
    "nameJa": "-----新規列車-----", "nameEn": "Unnamed",
    "descriptionJa": "説明文がありません", "descriptionEn": "English",
    "imageFolder": "", "patternCount": 0,
    "formationImage": [[0] * 7 for _ in range(6)],
    "formationReversed": [[0] * 6 + [1] for _ in range(6)],
    "carPatterns": [{"reverseNumber": 0, "lighting": "", "body": "", "light": ""}
                    for _ in range(20)],
    "textBytes": {},
}


def train(**fields):
    """A new train with some fields set."""
    t = copy.deepcopy(DEFAULT_TRAIN)
    for key, value in fields.items():
        if key not in t:
            raise KeyError(key)
        t[key] = value
    return t


def cli(*args, stdin=None):
    result = subprocess.run([CLI] + [str(a) for a in args], input=stdin, capture_output=True,
                            timeout=60)
    if result.returncode != 0:
        raise RuntimeError("zqtrain-cli %s: %s" % (" ".join(map(str, args)),
                                                   result.stderr.decode(errors="replace")))
    return result.stdout


def build(path, trains):
    """Writes a train data file of these trains."""
    document = {"formatVersion": 2, "trains": trains}
    cli("build", "-", "-o", path, "--allow-empty", "--force",
        stdin=json.dumps(document, ensure_ascii=False).encode())


def dump(path):
    """The trains of a train data file."""
    return json.loads(cli("dump", path).decode())["trains"]


def field_bytes(t, path, width):
    """The stored bytes of a text field of a dumped train: its kept bytes, or the text in code
    page 932 followed by zero bytes."""
    kept = t["textBytes"].get(path)
    if kept is not None:
        return bytes.fromhex(kept)
    node = t
    for part in path.replace("]", "").replace("[", ".").split("."):
        node = node[int(part)] if part.isdigit() else node[part]
    return node.encode("cp932").ljust(width, b"\0")


def stored_text(t, path, width):
    """A text field's bytes up to its terminator (the whole field when it has none)."""
    return field_bytes(t, path, width).split(b"\0", 1)[0]


def differences(saved, expected):
    """Per train and field, where the saved trains differ from the expected ones. The kept bytes
    ("textBytes") are left to the callers that look at bytes."""
    if len(saved) != len(expected):
        return ["%d trains saved, %d expected" % (len(saved), len(expected))]
    found = []
    for i, (a, b) in enumerate(zip(saved, expected)):
        for key in DEFAULT_TRAIN:
            if key != "textBytes" and a[key] != b[key]:
                found.append("train %d %s: saved %r, expected %r" % (i, key, a[key], b[key]))
    return found
