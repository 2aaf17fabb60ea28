// The picker's run up to its table, as the tests of the table start it.
#ifndef TESTS_PICKER_CORE_BUILD_TABLE_H
#define TESTS_PICKER_CORE_BUILD_TABLE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/command_line.h"
#include "table/name_table.h"
#include "settings/picker_options.h"
#include "test_machine.h"

namespace pickertest {

// Defaults and the given options, then the table for mask in the current
// directory.
inline void BuildWith(const std::vector<std::string>& options, const std::string& mask = "*.*") {
  testmachine::Reset();
  std::vector<std::string> params = {mask};
  params.insert(params.end(), options.begin(), options.end());
  testmachine::SetParams(params);
  SetDefaults();
  ASSERT_EQ(ParseCommandLine(), kRunGoesOn);
  ASSERT_EQ(BuildNameTable(), kRunGoesOn);
}

}  // namespace pickertest

#endif
