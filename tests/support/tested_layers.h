#pragma once

// Starts the module state of the layer a test program tests and of those
// below it, as a fresh run finds them. Each test program links the one
// definition for its layer (support/layer_start/), so it reaches no layer
// above the one it tests.
void StartTestedLayers();
