// The values the repair gives the fields that older, shorter record formats
// lack: written into the player tables' record buffers before a table is
// scanned, they stand in every record read from such a file.
#pragma once

namespace db::repair {

// Writes the defaults into the record buffers of PLAYERN, PLCHANGE,
// CLUBDEF, CLUBGAME, ATTEND, TOURNEV and OARANK; other bytes are kept.
void WriteRepairDefaults();

}  // namespace db::repair
