// The real PC: far memory through FS (or ES for stores, put back at once,
// since compiled code expects ES = DS), the I/O ports, the interrupt flag and
// the BIOS video and keyboard services, and the mouse driver.
#include "dos_host.h"
#include "platform/machine.h"

uint8_t FarReadByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  uint32_t address = offset;
  asm volatile(
      "mov %w[seg], %%fs\n\t"
      "movb %%fs:(%[addr]), %[value]"
      : [value] "=q"(value)
      : [seg] "r"(segment), [addr] "r"(address)
      : "memory");
  return value;
}

void FarWriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  uint32_t address = offset;
  asm volatile(
      "mov %w[seg], %%fs\n\t"
      "movb %[value], %%fs:(%[addr])"
      :
      : [seg] "r"(segment), [addr] "r"(address), [value] "q"(value)
      : "memory");
}

void FarCopyIn(uint8_t* dest, uint16_t segment, uint16_t offset, uint16_t count) {
  uint32_t source = offset;
  uint32_t target = reinterpret_cast<uintptr_t>(dest);
  uint32_t length = count;
  asm volatile(
      "mov %w[seg], %%fs\n\t"
      "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)"
      : "+S"(source), "+D"(target), "+c"(length)
      : [seg] "r"(segment)
      : "memory");
}

void FarCopyOut(uint16_t segment, uint16_t offset, const uint8_t* source, uint16_t count) {
  uint32_t from = reinterpret_cast<uintptr_t>(source);
  uint32_t target = offset;
  uint32_t length = count;
  asm volatile(
      "pushw %%es\n\t"
      "mov %w[seg], %%es\n\t"
      "addr32 rep movsb\n\t"
      "popw %%es"
      : "+S"(from), "+D"(target), "+c"(length)
      : [seg] "r"(segment)
      : "memory");
}

void FarFillWords(uint16_t segment, uint16_t offset, uint16_t word, uint16_t count) {
  uint32_t target = offset;
  uint32_t length = count;
  asm volatile(
      "pushw %%es\n\t"
      "mov %w[seg], %%es\n\t"
      "addr32 rep stosw\n\t"
      "popw %%es"
      : "+D"(target), "+c"(length)
      : [seg] "r"(segment), "a"(word)
      : "memory");
}

uint8_t ReadPort(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w[port], %[value]" : [value] "=a"(value) : [port] "Nd"(port));
  return value;
}

void DisableInterrupts() {
  asm volatile("cli" ::: "memory");
}
void EnableInterrupts() {
  asm volatile("sti" ::: "memory");
}

void CallVideoBios(BiosRegisters& regs) {
  // Some video BIOSes lose BP, SI and DI in their scroll services; EBP is
  // kept whole, as GCC may hold a 32-bit value there.
  asm volatile(
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp"
      : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx)
      :
      : "si", "di", "memory", "cc");
}

namespace {

// The BIOS reports the grey cursor keys of an enhanced keyboard with E0 in
// place of the character 0; the programs want the plain extended key.
uint16_t PlainExtendedKey(uint16_t key) {
  if ((key & 0xFF) == 0xE0 && (key >> 8) != 0) return key & 0xFF00;
  return key;
}

}  // namespace

bool BiosKeyWaiting() {
  if (doshost::BreakPending()) return true;
  uint8_t none;
  uint16_t ax = 0x0100;
  asm volatile(
      "int $0x16\n\t"
      "setz %[none]"
      : "+a"(ax), [none] "=qm"(none)
      :
      : "memory", "cc");
  return none == 0;
}

uint16_t BiosReadKey() {
  // A break seen by the handlers is the BIOS's own Ctrl-Break word.
  if (doshost::TakeBreak()) return 0x0000;
  uint16_t ax = 0x0000;
  asm volatile("int $0x16" : "+a"(ax) : : "memory", "cc");
  if (doshost::TakeBreak()) return 0x0000;
  return PlainExtendedKey(ax);
}

void CallMouseDriver(BiosRegisters& regs) {
  // No driver: a vector of 0:0 would crash, and one that points at an IRET
  // (a DOS that fills the empty vectors so) answers nothing.
  uint16_t vector[2];  // offset, segment
  FarCopyIn(reinterpret_cast<uint8_t*>(vector), 0, 0x33 * 4, sizeof vector);
  if ((vector[0] | vector[1]) == 0 || FarReadByte(vector[1], vector[0]) == 0xCF) return;
  // Drivers are written for programs that keep nothing in ES; compiled
  // code expects ES = DS afterwards.
  asm volatile(
      "pushw %%es\n\t"
      "pushl %%ebp\n\t"
      "int $0x33\n\t"
      "popl %%ebp\n\t"
      "popw %%es"
      : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx)
      :
      : "si", "di", "memory", "cc");
}
