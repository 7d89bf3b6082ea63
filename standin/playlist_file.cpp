#include "standin/playlist_file.h"

#include <cstdlib>
#include <fstream>

namespace standin {
namespace {

constexpr char kExtInf[] = "#EXTINF:";

bool IsStream(const std::string& file) { return file.find("://") != std::string::npos; }

std::string TitleOf(const std::string& file) {
    if (IsStream(file)) return file;
    const std::size_t slash = file.find_last_of("\\/");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void AddFile(Model& model, std::int32_t position, const std::string& file) {
    model.Insert(position, file, TitleOf(file), IsStream(file) ? -1 : 0);
}

bool LoadPlaylist(Model& model, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool described = false;
    std::int32_t length = 0;
    std::string title;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(kExtInf, 0) == 0) {
            const std::size_t comma = line.find(',');
            length = static_cast<std::int32_t>(std::strtol(line.c_str() + sizeof kExtInf - 1, nullptr, 10));
            title = comma == std::string::npos ? std::string() : line.substr(comma + 1);
            described = true;
        } else if (!line.empty() && line[0] != '#') {
            if (described)
                model.Add(line, title, length);
            else
                AddFile(model, -1, line);
            described = false;
        }
    }
    return true;
}

}  // namespace standin
