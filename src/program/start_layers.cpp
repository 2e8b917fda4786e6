#include "program/start_layers.h"

#include "editor/editor_state.h"

void StartLayers() { StartEditorLayer(); }
