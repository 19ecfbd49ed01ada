#pragma once

// The editor connection's earlier header, still included by the file
// commands; new code includes plugin/EditorConnection.h.
#include "plugin/EditorConnection.h"
