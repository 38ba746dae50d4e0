/*
 * Walks the in-memory key tree: SplitPath turns a backslash-separated sub-key text into steps, and
 * FindKey follows those steps from one root through each key's sub-key map, where names compare
 * without ASCII case.
 */
#include "host/win/RegistryTree.h"

namespace registry __attribute__((visibility("hidden"))) {

RegKey* FindKey(RegTree& tree, int root, const KeyPath& path)
{
    // `root` must be an index below RootCount; it is not checked here.
    RegKey* key = &tree.roots[root];
    for (const std::string& step : path) {
        auto it = key->subKeys.find(step);
        if (it == key->subKeys.end())
            return nullptr;
        key = &it->second;
    }
    return key;
}

LONG SplitPath(const char* subKey, KeyPath& steps)
{
    if (!subKey)
        return ERROR_SUCCESS;
    std::string_view rest(subKey);
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return ERROR_SUCCESS;
    while (true) {
        const std::size_t cut = rest.find('\\');
        const std::string_view step = rest.substr(0, cut);
        // An empty step comes from a leading backslash or from two backslashes in a row; steps
        // appended before the error stay in `steps`.
        if (step.empty())
            return ERROR_BAD_PATHNAME;
        if (step.size() > MaxRegistryKeyName)
            return ERROR_INVALID_PARAMETER;
        steps.emplace_back(step);
        if (steps.size() > MaxRegistryDepth)
            return ERROR_INVALID_PARAMETER;
        if (cut == std::string_view::npos)
            return ERROR_SUCCESS;
        rest.remove_prefix(cut + 1);
    }
}

} // namespace registry
