#include "level/EditorState.h"

namespace LevelEditor {

EditorState editorState;

}  // namespace LevelEditor
