#pragma once

namespace zq::ui::session_settings {

// Qt's own file dialog keeps a history of folders in the user's settings; the program keeps no
// settings. From start() on, user-scope settings point at a folder that cannot be created.
// useTemporaryFolder(), run before each file dialog, moves them once into a temporary folder,
// removed when the program ends, so that the history lasts for the session. A run that opens
// no file dialog creates no folder at all, and so leaves none behind when it is killed.
void start();
void useTemporaryFolder();

} // namespace zq::ui::session_settings
