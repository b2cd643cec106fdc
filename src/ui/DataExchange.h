#pragma once

#include "ui/BoundValues.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace zq {
class Prompts;
}

namespace zq::ui {

class ShownTexts;
class TemplateDialog;

enum class ExchangeKind { Number, Selection, Text };

struct NumberRange {
    std::uint32_t minimum;
    std::uint32_t maximum;
};

// One row of the exchange table: a control and its bound value, with the check made when the
// value is read back.
struct ExchangeRow {
    int controlId;
    ExchangeKind kind;
    std::uint32_t BoundValues::*number = nullptr; // Number rows other than the image numbers
    int imageSlot = -1;                           // Number rows of the image-number edits
    std::int32_t BoundValues::*selection = nullptr;
    std::string BoundValues::*text = nullptr;
    std::optional<NumberRange> range;
    int maxBytes = 0; // Text rows: 0 for no limit
};

// Copies between the window's controls and its bound values. Both directions run under the
// notification lockout; a failure's message box is shown after the lockout has ended. The bound
// values record what each control showed when it was last read or written; nothing takes a
// value from them but the write-out of rows a display has just set.
class DataExchange {
  public:
    DataExchange(TemplateDialog& dialog, BoundValues& values, ShownTexts& texts, Prompts& prompts)
        : dialog_(dialog), values_(values), texts_(texts), prompts_(prompts) {}

    // Reads every row in order, checking each. At the first failure: the message, the focus on
    // the failing control with its text selected, the remaining rows left unread, false.
    bool readBack();
    // One control's row read without checks or messages, as its handler takes it: a number that
    // is not well formed gives none and keeps the old bound value.
    std::optional<std::uint32_t> readNumber(int controlId);
    std::int32_t readSelection(int controlId);
    std::string readText(int controlId);
    // Writes the bound values of the given controls into them; a control already showing the
    // text is left alone. Sets the typing limits of the rows that have one. Never fails.
    void writeOut(std::initializer_list<int> controlIds);
    // The same for every row.
    void writeOut();

  private:
    struct Failure {
        const ExchangeRow* row;
        QString message;
    };
    // Reads and checks one row; the failure to report, if any.
    std::optional<Failure> readRow(const ExchangeRow& row);
    // Reads a row into its bound value; false for a number that is not well formed.
    bool store(const ExchangeRow& row);
    void writeRow(const ExchangeRow& row);
    static const ExchangeRow& rowOf(int controlId);
    void fail(const ExchangeRow& row, const QString& message);
    std::uint32_t& numberOf(const ExchangeRow& row);

    TemplateDialog& dialog_;
    BoundValues& values_;
    ShownTexts& texts_;
    Prompts& prompts_;
};

} // namespace zq::ui
