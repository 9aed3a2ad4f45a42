#include <CLI/CLI.hpp>
#include <iostream>

#include "content/Compiler.h"

/// Pictures with text fill the font configuration's process-wide cache, which that library only frees at its own
/// shutdown; the text renderer above it keeps using it, so nothing may call that shutdown first.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    try {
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
    } catch (const std::exception& error) {
        std::cerr << "vorpa-content: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
