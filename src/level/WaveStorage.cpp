/*
 * Copies waves while reusing grid rows: Reserve sizes the destination and a pool of spare rows for
 * the largest wave, and Copy returns the old rows to that pool, then takes out as many as the new
 * wave has.
 */
#include "level/WaveStorage.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

void WaveStorage::Reserve(const std::vector<InfoMap>& waves, InfoMap& into) {
    // Counting from the rows `into` already holds keeps `rows` from falling below them.
    std::size_t rows = into.Grid.size(), rowLength = 0, text = 0, safe = 0, unsafe = 0, bonus = 0, names = 0,
                nameLength = 0;
    for (const InfoMap& w : waves) {
        rows = std::max(rows, w.Grid.size());
        for (const std::vector<InfoEnemy>& row : w.Grid) rowLength = std::max(rowLength, row.size());
        text = std::max(text, w.TextWave.size());
        safe = std::max(safe, w.posSafe.size());
        unsafe = std::max(unsafe, w.posUnSafe.size());
        bonus = std::max(bonus, w.Bonus.size());
        names = std::max(names, w.namePath.size());
        for (const std::string& n : w.namePath) nameLength = std::max(nameLength, n.size());
    }
    into.TextWave.reserve(text);
    into.posSafe.reserve(safe);
    into.posUnSafe.reserve(unsafe);
    into.Bonus.reserve(bonus);
    into.namePath.reserve(names);
    for (std::string& n : into.namePath) n.reserve(nameLength);
    into.Grid.reserve(rows);
    for (std::vector<InfoEnemy>& row : into.Grid) row.reserve(rowLength);
    // The rows of `into` and the spare ones are always `rows` together.
    spareRows_.reserve(rows);
    while (spareRows_.size() + into.Grid.size() < rows) spareRows_.emplace_back();
    for (std::vector<InfoEnemy>& row : spareRows_) row.reserve(rowLength);
}

void WaveStorage::Copy(InfoMap& wave, InfoMap& into) {
    // Copying a wave onto itself would move its rows away before they are read.
    if (&wave == &into) return;
    // If the largest wave has 5 rows and `into` has 2, Reserve leaves 3 spare; copying a 4-row
    // wave brings the pool to 5, then takes 4 and leaves 1.
    for (std::vector<InfoEnemy>& row : into.Grid) spareRows_.push_back(std::move(row));
    std::vector<std::vector<InfoEnemy>> lent;
    lent.swap(wave.Grid);
    into = wave;  // every field in its own storage, the grid emptied (its room kept)
    wave.Grid.swap(lent);
    for (const std::vector<InfoEnemy>& row : wave.Grid) {
        if (spareRows_.empty()) {
            // A wave with more rows than Reserve counted gets fresh ones.
            into.Grid.emplace_back();
        } else {
            into.Grid.push_back(std::move(spareRows_.back()));
            spareRows_.pop_back();
        }
        into.Grid.back().assign(row.begin(), row.end());
    }
}
