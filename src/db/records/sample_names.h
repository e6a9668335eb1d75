// The names the sample generators of both databases draw from, so that a
// player database and a tournament database made side by side read alike.
#pragma once

namespace db::sample_names {

inline constexpr const char* kLastNames[] = {"Smith",  "Jones",  "de Vries", "Bakker", "Miller",
                                             "O'Neil", "Janssen", "Garcia",  "Visser", "Brown",
                                             "Meijer", "Wilson", "van Dijk", "Taylor"};
inline constexpr const char* kFirstNames[] = {"Anna",   "Bert", "Carla", "Dirk",  "Emma",  "Frank", "Greta",
                                              "Hans",   "Ingrid", "Jan", "Karin", "Lucas", "Maria", "Nico"};
inline constexpr const char* kCities[] = {"Springfield", "Riverside", "Utrecht", "Fairview", "Leiden", "Georgetown"};

}  // namespace db::sample_names
