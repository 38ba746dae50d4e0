/*
 * Keeps the single installed backend in a function-local static unique_ptr. install_backend clears
 * detail::windows, swaps in the new backend and returns the old owner. scoped_backend stores that
 * returned owner and installs it again in its destructor, so nested scopes unwind in reverse
 * order.
 */
#include "host/dos/Backend.h"

#include "host/dos/Memory.h"

#include <stdexcept>
#include <utility>

namespace dos {

namespace {
std::unique_ptr<backend>& installed() {
    static std::unique_ptr<backend> instance;
    return instance;
}
}  // namespace

std::unique_ptr<backend> install_backend(std::unique_ptr<backend> next) {
    // Cleared before the swap, so no window handed out by the outgoing backend is used once the
    // new one is installed.
    detail::windows.clear();
    return std::exchange(installed(), std::move(next));
}

backend& current_backend() {
    if (!installed()) throw std::logic_error("no DOS backend installed");
    return *installed();
}

bool backend_installed() { return installed() != nullptr; }

scoped_backend::scoped_backend(std::unique_ptr<backend> next)
    : previous_(install_backend(std::move(next))) {}

scoped_backend::~scoped_backend() { install_backend(std::move(previous_)); }

}  // namespace dos
