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
// notification lockout; a failure's message box is shown after the lockout has ended.
class DataExchange {
  public:
    DataExchange(TemplateDialog& dialog, BoundValues& values, ShownTexts& texts, Prompts& prompts)
        : dialog_(dialog), values_(values), texts_(texts), prompts_(prompts) {}

    // Reads every row in order, checking each. At the first failure: the message, the focus on
    // the failing control with its text selected, the remaining rows left unread, false.
    bool readBack();
    // Reads the rows of the given controls again, without checks or messages: a number that is
    // not well formed keeps the old value, anything else is taken as the control shows it.
    void refresh(std::initializer_list<int> controlIds);
    // Writes every bound value into its control; a control already showing the text is left
    // alone. Sets the typing limits of the rows that have one. Never fails.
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
    void fail(const ExchangeRow& row, const QString& message);
    std::uint32_t& numberOf(const ExchangeRow& row);

    TemplateDialog& dialog_;
    BoundValues& values_;
    ShownTexts& texts_;
    Prompts& prompts_;
};

} // namespace zq::ui
