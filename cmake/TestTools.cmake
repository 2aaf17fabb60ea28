# suite_require_test_tool(<variable> <test name> <names...>)
#
# Finds a program that some tests need. When it is missing, the tests cannot
# run, and a quiet skip would hide that: a test named <test name> is
# registered in their place that fails and names the missing program.
# <variable> is left false then, so the caller registers nothing else.
function(suite_require_test_tool variable test_name)
  find_program(${variable} NAMES ${ARGN})
  if(NOT ${variable})
    list(GET ARGN 0 first)
    suite_missing_tool_test(${test_name} "${first}")
  endif()
endfunction()

# suite_missing_tool_test(<test name> <what>): a test that fails and says
# which tool is missing.
function(suite_missing_tool_test test_name what)
  add_test(NAME ${test_name}
           COMMAND sh -c "echo 'missing test tool: ${what} (tools/setup.sh installs it)' >&2; exit 1")
endfunction()
