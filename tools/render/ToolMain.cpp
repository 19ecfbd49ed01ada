/*
 * Maps how a tool's run ends to an exit status: its own return value, the code a RenderError
 * carries, or the general failure code for another standard exception.
 */
#include "tools/render/ToolMain.h"

#include <cstdio>
#include <exception>

#include "tools/render/RenderError.h"

int runTool(const char* toolName, int (*run)(int, char**), int argc, char** argv, bool offerHelp) {
    try {
        return run(argc, argv);
    } catch (const RenderError& error) {
        std::fprintf(stderr, "%s: %s\n", toolName, error.what());
        if (offerHelp && error.isUsageError()) {
            std::fprintf(stderr, "Try '%s --help'.\n", toolName);
        }
        return error.exitCode();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", toolName, error.what());
        return RenderError::kFailureExit;
    }
}
