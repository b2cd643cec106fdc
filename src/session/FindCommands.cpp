// Find a train by a part of its Japanese or English name, compared in their folded form (width
// and case, as the overview's filter does).
#include "session/EditorSession.h"

#include "session/NameFolding.h"
#include "session/SessionTexts.h"

#include "formats/Cp932.h"

namespace zq {

namespace {

// foldedPart must already be folded. Each name's bytes are decoded leniently from CP932 and then
// folded, so width and case differences do not stop a match.
bool nameContains(const TrainRecord& train, const QString& foldedPart) {
    const auto has = [&](const std::string& bytes) {
        return foldName(cp932::decodeLenient(bytes)).contains(foldedPart);
    };
    return has(textOf(train.nameJa)) || has(textOf(train.nameEn));
}

} // namespace

void EditorSession::findCommand() {
    if (!document_.hasDocument())
        return;
    const auto text = prompts_.askText(texts::findCaption(), texts::findLabel(), findText_);
    // A cancelled or empty answer leaves findText_ unchanged, so Find Next keeps repeating the
    // previous search.
    if (!text || text->isEmpty())
        return;
    findText_ = *text;
    findFrom(document_.selectedLine());
}

void EditorSession::findNextCommand() {
    if (findText_.isEmpty()) {
        findCommand();
        return;
    }
    if (document_.hasDocument())
        findFrom(document_.selectedLine());
}

void EditorSession::findFrom(int selectedIndex) {
    // Dereferenced without a check because both callers test hasDocument first. With zero trains
    // the loop never runs, so there is no modulo by zero and the not-found message is shown.
    const TrainList& list = *document_.list();
    const std::int32_t count = list.count();
    const std::int32_t start = selectedIndex < 0 ? 0 : selectedIndex + 1;
    const QString part = foldName(findText_);
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t line = (start + n) % count;
        if (nameContains(*list.find(line), part)) {
            document_.select(line);
            return;
        }
    }
    // The message quotes the text as typed, not its folded form.
    prompts_.showMessage(texts::notFound(findText_));
}

} // namespace zq
