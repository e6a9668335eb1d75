// The values the repair gives the fields that older, shorter record formats
// lack: written into a player table's record buffer once the table is open
// (the open blanks the buffer) and before its scan, they stand in every
// record read from such a file.
#pragma once

namespace db::repair {

// Writes the table's defaults into its record buffer (PLAYERN, PLCHANGE,
// CLUBDEF, CLUBGAME, ATTEND, TOURNEV and OARANK have some); other bytes are
// kept.
void WriteRepairDefaults(int table);

}  // namespace db::repair
