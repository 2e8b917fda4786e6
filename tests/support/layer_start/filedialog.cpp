#include "support/tested_layers.h"

#include "filedialog/file_dialog.h"

void StartTestedLayers() { StartDialogLayer(); }
