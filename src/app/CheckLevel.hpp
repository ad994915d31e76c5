#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The level checker for content authors (starcoop --check-level FILE...).
// Each file that reads and follows the rules of a playable level is printed to
// `out` as one JSON document on one line:
//   {"idBoss":..,"countWave":..,"waves":[{"Width":..,...,"Grid":[[{"Type":..,...}]]}]}
// Every problem is written to `err` as "FILE:LINE: message"; lines and fields
// the game would ignore (a mistyped key, the entries of the boss wave, a key
// the kind of wave does not read, a space chicken's health that its template
// replaces) as "FILE:LINE: warning: message", which do not fail the file.
// Path names are checked against the named paths of the data directory, and
// space chickens' health against its chicken templates, when it has them.
// Returns 0 when every file passed, else 1; all files are checked either way.
int RunCheckLevel(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
