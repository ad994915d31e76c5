#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reader of the CSV data tables under the data directory's "_Game/Datas/".
class ReadCVSFile {
public:
    // The rows of "_Game/Datas/<fileName>.csv" after its header line, each split
    // at ',' into fields, in file order. A missing file is logged and gives no rows.
    static std::vector<std::vector<std::string>> ReadFile(std::string_view fileName);
};
