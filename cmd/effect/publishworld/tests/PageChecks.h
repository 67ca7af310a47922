#pragma once
// What the page tests read from written worlds: their text (unpacked), the
// PROTO names they declare and their routes.

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pagechecks {

// The text of a written world, unpacked when it is compressed.
inline std::string worldText(const std::string& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) return {};
    std::string text;
    char buffer[8192];
    for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    gzclose(in);
    return text;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How often each PROTO name is declared in the text, at any depth.
inline std::map<std::string, int> protoDeclarations(const std::string& text) {
    std::map<std::string, int> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword, name;
        words >> keyword >> name;
        if (keyword == "PROTO" || keyword == "EXTERNPROTO") ++counts[name];
    }
    return counts;
}

// The routes of a written world, sorted: the reader renumbers the ids, so
// the names may differ; their count and their fields may not.
inline std::vector<std::string> routeFields(const std::string& text) {
    std::vector<std::string> routes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword, from, to, target;
        words >> keyword >> from >> to >> target;
        if (keyword != "ROUTE") continue;
        routes.push_back(from.substr(from.find('.')) + " " + target.substr(target.find('.')));
    }
    std::sort(routes.begin(), routes.end());
    return routes;
}

}  // namespace pagechecks
