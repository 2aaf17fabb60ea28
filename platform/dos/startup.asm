; Start of every DOS program of the suite (a .COM image at 100h).
;
; The compiled code is 386 code in 16-bit mode that addresses memory through
; 32-bit registers, so it runs only on a 386 or later and only with the upper
; half of ESP cleared. It also relies on ES = DS = SS = CS, which DOS gives a
; .COM file. The C++ entry point is called with a 32-bit call (`call dword`):
; a plain `o32 call label` would assemble a 16-bit displacement.

bits 16

extern DosEntry
extern __bss_start
extern __bss_end
extern __stack_top
extern __heap_end

global _start
global DosInstallBreakHandlers
global DosRestoreBreakHandlers
global DosBreakSeen

section .startup progbits alloc exec

_start:
        ; An 8086 or 80186 keeps flags bits 12-15 set; a 286 in real mode
        ; keeps bits 12-14 clear.
        pushf
        pop     ax
        mov     cx, ax
        and     ax, 0x0FFF
        push    ax
        popf
        pushf
        pop     ax
        and     ax, 0xF000
        cmp     ax, 0xF000
        je      .no386
        mov     ax, cx
        or      ax, 0x7000
        push    ax
        popf
        pushf
        pop     ax
        push    cx
        popf
        test    ax, 0x7000
        jz      .no386

        ; The whole 64 KiB segment must be ours: PSP:0002 is the segment just
        ; past the memory DOS gave us.
        mov     ax, cs
        add     ax, 0x1000
        jc      .nomem
        cmp     ax, [2]
        ja      .nomem

        mov     esp, __stack_top
        cld
        mov     di, __bss_start
        mov     cx, __bss_end
        sub     cx, di
        xor     al, al
        rep     stosb
        xor     ebp, ebp
        call    dword DosEntry
        ; DosEntry ends the process and never comes back.

.no386:
        mov     dx, msg_no386
        jmp     short .fail
.nomem:
        mov     dx, msg_nomem
.fail:
        mov     ah, 0x09
        int     0x21
        mov     ax, 0x4CFF
        int     0x21

; Ctrl-Break (int 1Bh from the BIOS) and Ctrl-C (int 23h from DOS) only set
; DosBreakSeen, so that the program ends its own way: a key read takes the
; mark as the break key word, and a DOS call made while it is up ends the
; program with 255 (dos_call.cpp). DOS restores int 23h itself when the
; program ends; int 1Bh is put back by every exit path.
BreakHandler:
        mov     byte [cs:DosBreakSeen], 1
        iret

; void DosInstallBreakHandlers()  (32-bit near call from compiled code)
DosInstallBreakHandlers:
        push    bx
        push    dx
        push    es
        mov     ax, 0x351B
        int     0x21
        mov     [old1b], bx
        mov     [old1b + 2], es
        pop     es
        mov     dx, BreakHandler
        mov     ax, 0x251B
        int     0x21
        mov     ax, 0x2523
        int     0x21
        mov     byte [installed], 1
        pop     dx
        pop     bx
        o32 ret

; void DosRestoreBreakHandlers()
DosRestoreBreakHandlers:
        cmp     byte [installed], 0
        je      .done
        push    dx
        push    ds
        lds     dx, [old1b]
        mov     ax, 0x251B
        int     0x21
        pop     ds
        pop     dx
        mov     byte [installed], 0
.done:
        o32 ret

msg_no386:  db "This program needs a 386 or later.", 13, 10, "$"
msg_nomem:  db "Not enough memory.", 13, 10, "$"

section .data
DosBreakSeen: db 0
installed:  db 0
align 2
old1b:      dd 0

section .note.GNU-stack noalloc noexec nowrite progbits
