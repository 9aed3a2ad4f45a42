#include <CLI/CLI.hpp>
#include <iostream>

#include "content/Compiler.h"

int main(int argc, char** argv) {
    Build::Folders folders;
    CLI::App app("Compiles the game's content.", "vorpa-content");
    app.add_option("source", folders.source, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", folders.output, "The folder to compile into")->required();
    app.add_option("--base", folders.base, "Sources whose theme, widgets and resources these may use")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    const std::vector<std::string> errors = CompileContent(folders);
    for (const std::string& error : errors) std::cerr << error << '\n';
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
