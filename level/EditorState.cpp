#include "level/EditorState.h"

EditorState editorState;
