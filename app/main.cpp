#include <CLI/CLI.hpp>

#include "framework/tools/Log.h"

int main(int argc, char** argv) {
    CLI::App cli{"Zolto"};
    bool headless = false;
    int frames = -1;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames");
    CLI11_PARSE(cli, argc, argv);
    Quorvanel::Common::Log::Info("Zolto starting");
    return 0;
}
