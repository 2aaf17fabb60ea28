# dos_program(<name> SOURCES <main sources> LIBS <logic libraries>)
#
# Links one program as a DOS .COM file: the nasm startup and the DOS entry
# point first, then the program, its logic libraries and the DOS host; the
# linker script places everything at 100h in one 64 KiB segment and refuses an
# image that does not fit. The ELF file keeps the symbols for inspection.
# The DOS flags come from the toolchain file as the initial CMAKE_CXX_FLAGS;
# a configure without it (or with CMAKE_CXX_FLAGS given on the command line)
# would build 64-bit code that only fails at link time.
if(NOT CMAKE_CXX_FLAGS MATCHES "-m16")
  message(FATAL_ERROR "SUITE_DOS needs the DOS toolchain: use the \"dos\" preset "
                      "(or -DCMAKE_TOOLCHAIN_FILE=cmake/DosToolchain.cmake)")
endif()

find_program(NASM_EXECUTABLE nasm REQUIRED)
find_program(OBJCOPY_EXECUTABLE objcopy REQUIRED)

# Cached so that the functions see them from every directory.
set(DOS_PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/dos CACHE INTERNAL "")
set(DOS_LINKER_SCRIPT ${DOS_PLATFORM_DIR}/com.ld CACHE INTERNAL "")

# The startup object is assembled once and linked into every program.
function(dos_startup_object out_var)
  set(obj ${CMAKE_BINARY_DIR}/platform/dos/startup.o)
  if(NOT TARGET dos_startup)
    add_custom_command(
      OUTPUT ${obj}
      COMMAND ${NASM_EXECUTABLE} -f elf32 -o ${obj} ${DOS_PLATFORM_DIR}/startup.asm
      DEPENDS ${DOS_PLATFORM_DIR}/startup.asm
      COMMENT "Assembling the DOS startup")
    add_custom_target(dos_startup DEPENDS ${obj})
  endif()
  set(${out_var} ${obj} PARENT_SCOPE)
endfunction()

function(dos_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  dos_startup_object(startup)
  set_source_files_properties(${startup} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_executable(${name} ${startup} ${DOS_PLATFORM_DIR}/main_dos.cpp ${P_SOURCES})
  add_dependencies(${name} dos_startup)
  target_link_libraries(${name} PRIVATE ${P_LIBS} platform_dos)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}.elf
    LINK_DEPENDS ${DOS_LINKER_SCRIPT})
  target_link_options(${name} PRIVATE -Wl,-T,${DOS_LINKER_SCRIPT} -Wl,-Map,$<TARGET_FILE:${name}>.map)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${OBJCOPY_EXECUTABLE} -O binary $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:${name}>/${name}.com
    COMMENT "Writing ${name}.com")
endfunction()
