// Fixture of the player database tests: the database fixtures' base
// (temporary drive C: with a working folder and a lookup folder, a
// configuration naming them, clean states, an engine reporter that fails the
// test instead of ending the process).
#pragma once
#include <gtest/gtest.h>

#include "common/box_recorder.h"
#include "common/byte_fields.h"
#include "common/database_fixture.h"

namespace player_test {

using testing_support::kPlayerDir;
using testing_support::kWorkDir;

class PlayerDbTest : public testing_support::DatabaseTest {};

using testing_support::BoxRecorder;
using testing_support::Int32At;
using testing_support::Uint16At;

}  // namespace player_test
