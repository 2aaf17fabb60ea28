# Every target of the suite builds with all warnings as errors.
add_compile_options(-Wall -Wextra -Werror)
