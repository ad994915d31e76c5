/*
 * Reads a data table line by line, drops the first line and cuts the others at each comma. Quotes
 * have no special meaning, so a field cannot contain a comma.
 */
#include "level/ReadCVSFile.hpp"

#include <fstream>
#include <sstream>

#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"

std::vector<std::vector<std::string>> ReadCVSFile::ReadFile(std::string_view fileName) {
    const std::string path = Resources::dataDirectory() + "/_Game/Datas/" + std::string(fileName) + ".csv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("ReadCVSFile: the data table {} cannot be read", path);
        return {};
    }
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of Windows line ends, which would otherwise stick
        // to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Empty fields are kept: "a,,b," gives "a", "", "b", "", and a blank line gives a row of
        // one empty field.
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}
