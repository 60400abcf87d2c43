#include "server_path.h"

#include "platform/safe_join.h"

namespace tvnserver {

std::optional<std::vector<std::string>> SplitServerPath(const std::string& path) {
    if (path.empty() || path[0] != '$') return std::nullopt;
    std::vector<std::string> components;
    std::string current;
    for (size_t i = 1; i < path.size(); ++i) {
        char c = path[i];
        if (c == '/' || c == '\\') {
            if (!current.empty()) components.push_back(std::move(current));
            current.clear();
        } else {
            // The first component must follow a separator: "$abc" is not a path.
            if (i == 1) return std::nullopt;
            current += c;
        }
    }
    if (!current.empty()) components.push_back(std::move(current));
    for (const std::string& component : components)
        if (!platform::IsSafeComponent(component)) return std::nullopt;
    return components;
}

bool IsStorableName(const std::string& name) {
    return name.size() <= kMaxNameBytes && platform::IsSafeComponent(name);
}

std::string JoinServerPath(const std::vector<std::string>& components) {
    std::string path = "$";
    if (components.empty()) return "$/";
    for (const std::string& component : components) path += "/" + component;
    return path;
}

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent == "$/" ? "$/" + name : parent + "/" + name;
}

}  // namespace tvnserver
