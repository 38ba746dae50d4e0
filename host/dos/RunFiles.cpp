/*
 * Compares an output path with the run's files through the base library's same-file and same-entry
 * tests, and passes file lists to and from the installed backend when one is installed.
 */
#include "host/dos/RunFiles.h"

#include "host/dos/Backend.h"

#include "base/OutputFile.h"
#include "base/SameFile.h"

namespace dos {

const run_file* file_replaced_by(const std::string& output, std::span<const run_file> files) {
    // A stream output is never checked against the files, even when one of them is the same
    // device.
    if (ClassifyOutputPath(output) == OutputPathKind::Stream) return nullptr;
    for (const run_file& file : files)
        if (SameFile(output, file.path)) return &file;
    return nullptr;
}

const run_file* file_named_by(const std::string& output, std::span<const run_file> files) {
    // An existing same file anywhere in files is reported before any match by name alone.
    if (const run_file* replaced = file_replaced_by(output, files)) return replaced;
    if (ClassifyOutputPath(output) == OutputPathKind::Stream) return nullptr;
    for (const run_file& file : files)
        if (SameFolderEntry(output, file.path)) return &file;
    return nullptr;
}

std::string describe_replaced_file(const std::string& output, const run_file& file) {
    return output + ": the same file as " + file.what + " (" + file.path + ")";
}

std::vector<run_file> machine_input_files() {
    return backend_installed() ? current_backend().input_files() : std::vector<run_file>{};
}

void set_program_files(std::vector<run_file> files) {
    if (backend_installed()) current_backend().set_program_files(std::move(files));
}

}  // namespace dos
