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

# suite_require_test_tools(<result> <test prefix> <programs...>): each
# program through suite_require_test_tool (its failing test named
# <test prefix>.missing_<program>); <result> is ON when all were found.
function(suite_require_test_tools result prefix)
  set(all_found ON)
  foreach(program IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "SUITE_TOOL_${program}" variable)
    string(TOUPPER ${variable} variable)
    suite_require_test_tool(${variable} ${prefix}.missing_${program} ${program})
    if(NOT ${variable})
      set(all_found OFF)
    endif()
  endforeach()
  set(${result} ${all_found} PARENT_SCOPE)
endfunction()
