# Builds 16-bit real-mode DOS code with the host's own g++ (-m16: 32-bit
# instructions with size prefixes, run in one 64 KiB segment). Nothing of the
# host's C or C++ library can be linked: the DOS host brings its own runtime.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# min-pagesize=0: without it GCC takes stores to small absolute addresses for
# null-pointer arithmetic and warns. -fomit-frame-pointer: this GCC keeps a frame
# pointer otherwise, an EBP prologue and epilogue in every function (about a
# twentieth of each program); the host's BIOS and DOS calls save EBP
# whole themselves.
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mpreferred-stack-boundary=2 -ffreestanding -fno-exceptions -fno-rtti \
-fno-pic -fno-pie -fno-stack-protector -fcf-protection=none -fno-asynchronous-unwind-tables \
-fno-threadsafe-statics -fomit-frame-pointer -ffunction-sections -fdata-sections --param=min-pagesize=0")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-Os")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -nostartfiles -static -no-pie -Wl,--gc-sections -Wl,--no-undefined -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
