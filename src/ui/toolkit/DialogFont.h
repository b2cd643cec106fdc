#pragma once

#include <QFont>

namespace zq::ui {

// The templates name Windows faces that Linux does not have, and fontconfig maps them to a
// Latin font. Substitutes the dual-width IPA gothics for them; safe to call more than once.
void installFontSubstitutions();

// The font a template asks for, with the substitutions installed.
QFont dialogFont(const char* face, int pointSize);

} // namespace zq::ui
