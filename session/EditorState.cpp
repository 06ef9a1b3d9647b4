#include "session/EditorState.h"

namespace LevelEditor {

EditorState editorState;

}  // namespace LevelEditor
