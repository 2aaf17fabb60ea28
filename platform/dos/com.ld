/* A DOS .COM image: loaded at offset 100h of one 64 KiB segment that holds
   the code, the data, the bss, the heap and, at its top, the stack. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_BYTES = 8192;
SEGMENT_TOP = 0xFFFE;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
  }
  .init_array : {
    PROVIDE(__init_array_start = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    PROVIDE(__init_array_end = .);
  }
  .data : {
    *(.data .data.*)
  }
  __image_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  }
  __heap_start = .;
  __stack_top = SEGMENT_TOP;
  __heap_end = SEGMENT_TOP - STACK_BYTES;

  .got : { *(.got .got.plt) }
  .rel.dyn : { *(.rel.*) }
  /DISCARD/ : {
    *(.comment) *(.note*) *(.eh_frame*) *(.fini_array*) *(.dtors*)
  }
}

ASSERT(__heap_start <= __heap_end, "the program does not fit in one 64 KiB segment")
ASSERT(SIZEOF(.got) == 0, "the image needs a global offset table")
ASSERT(SIZEOF(.rel.dyn) == 0, "the image needs relocations")
