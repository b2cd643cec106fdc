#pragma once

#include <cstdint>
#include <span>

// The form in which the program's dialog windows are described: one row per control, in
// creation order, positions and sizes in dialog units. The toolkit in src/ui builds windows
// from these tables.
namespace zq::res {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Edit,         // single-line edit
    RichEdit,     // multi-line plain-text edit
    ListBox,      // single selection, unsorted, vertical scroll bar
    DropDownList, // pick-only drop-down list
    UpDown,       // attaches to the control created just before it
    CheckBox,     // automatic check box
    Label,        // left-aligned static text
    GroupBox,
    Icon, // static icon; the caption names the image
};

// Behaviour flags of a row.
enum ControlFlag : std::uint32_t {
    kNoFlags = 0,
    kReadOnly = 1u << 0, // the user cannot type; the program and an up-down still write
    kDigits = 1u << 1,   // key strokes other than digits are refused
    kCentred = 1u << 2,
    kRightAligned = 1u << 3,
    kSorted = 1u << 4, // a drop-down list that sorts its entries
};

inline constexpr int kNoId = -1;

struct ControlRow {
    int order; // creation order, which is also the tab order
    int id;    // kNoId for static controls without an identifier
    ControlKind kind;
    const char* caption; // UTF-8
    int x, y, w, h;      // dialog units, relative to the client area
    std::uint32_t flags = kNoFlags;
    int labelFor = kNoId; // a label: the control it names
};

struct DialogTemplate {
    int id;
    const char* caption; // UTF-8
    int width, height;   // dialog units
    const char* fontFace;
    int fontPointSize;
    std::span<const ControlRow> controls; // in creation order
};

} // namespace zq::res
