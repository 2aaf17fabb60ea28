// The main sequence's order and exit codes, in-process: an error ends the run
// before the table is built, and a run in which nothing is chosen ends with 1
// and writes nothing.
#include "main_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chosen_name.h"
#include "settings/picker_options.h"
#include "picker_test_support.h"
#include "test_machine.h"

namespace {

TEST(PickerMainSequence, AnOptionErrorEndsBeforeTheTableIsBuilt) {
  pickertest::TempFolder folder;
  folder.AddFile("A.TXT");
  for (const char* option : {"/x=1", "/p=z", "/p5"}) {
    SCOPED_TRACE(option);
    testmachine::Reset();
    testmachine::SetParams({"*.*", option});
    EXPECT_EQ(RunPicker(), 3);
    EXPECT_EQ(testmachine::HeapBlocksOutstanding(), 0u);
  }
}

TEST(PickerMainSequence, NothingChosenEndsWithOneAndNoOutput) {
  pickertest::TempFolder folder;
  folder.AddFiles({"THESIS.TEX", "README.TXT"});
  const std::vector<std::vector<std::string>> runs = {
      {"*.tex", "/c=set+MAIN=[]", "/i=thesis"},
      {"*.none", "/c=echo+[]"},
      {"*.tex", "/e=1;5", "/i=Foo.Tex", "/c=echo+[]"},
  };
  for (const std::vector<std::string>& params : runs) {
    SCOPED_TRACE(params[0] + " " + params[1]);
    testmachine::Reset();
    testmachine::SetParams(params);
    // Esc leaves the menu and the no-file box; two leave the editor.
    testmachine::TypeKey(27);
    testmachine::TypeKey(27);
    EXPECT_EQ(RunPicker(), 1);
    EXPECT_EQ(testmachine::Stdout(), "");
    EXPECT_EQ(pickertest::Str(ChosenName.Name), "");
  }
}

}  // namespace
