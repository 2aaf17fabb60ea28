# Every target of the suite builds with all warnings as errors. -Wundef makes
# a misspelt feature macro an error instead of a silent 0; the conversion
# warnings catch a value cut or turned negative on its way between the
# 16-bit and the wider types, which the DOS build and the hosted builds size
# differently.
add_compile_options(-Wall -Wextra -Werror -Wundef -Wconversion -Wsign-conversion)
