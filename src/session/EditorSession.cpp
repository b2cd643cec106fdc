#include "EditorSession.h"

namespace zq {

EditorSession::EditorSession(SessionWindow& window, Prompts& prompts)
    : window_(window), prompts_(prompts) {}

EditorSession::~EditorSession() = default;

} // namespace zq
