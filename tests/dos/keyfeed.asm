; KEYFEED: a resident key feeder for tests in the emulator.
;
;   KEYFEED file [limit [mouse]]
;
; The first run stays resident over int 16h and int 33h; every later run
; hands the resident copy a new key file and starts it afresh. The file is a series of
; 16-bit words (low byte first):
;   a key word          what int 16h functions 00h/01h (and 10h/11h) give:
;                       scan code in the high byte, character in the low byte
;   FFFFh               snapshot mark: the next time the program asks for a
;                       key, the screen is saved to <file>.Snn (nn = 01, 02,
;                       ...): 4000 bytes of cells, then cursor column, cursor
;                       row, video mode and a zero byte
;   FFFEh, n            n polls (function 01h) answered "no key"; a read
;                       (function 00h) goes straight past
;   FFFDh               Ctrl-Break as the BIOS gives it: int 1Bh is called
;                       when the program first asks, then the key word 0000h
;   FFFCh, b, c, r      the mouse: the pointer moves to text cell column c,
;                       row r (0-based) and the buttons become b (bit 0 left,
;                       bit 1 right); a button that goes down is a press, one
;                       that comes up a release, counted as the driver counts
;   FFFBh, n            the mouse's wheel turned n notches (> 0 towards the
;                       person)
; mouse says what int 33h is:
;   0 (the default)     no driver: function 0 answers AX = 0, the others
;                       change nothing; mouse words are passed over
;   1                   a driver answered from the file: functions 0, 1, 2,
;                       3 (with the wheel's count in BH), 5, 6 and 11h (the
;                       wheel is there); mouse words wait until the program
;                       asks int 33h (3, 5 or 6), which takes every mouse word
;                       in a row; a keyboard poll meanwhile finds no key
;   2                   the machine's own driver
; A snapshot's fourth trailer byte is 1 when the scripted driver's pointer
; is shown.
; Once the words are used up, a read ends the program at once and the limit'th
; empty poll (default 1000) ends it too, with exit code 254, so that no test
; waits for a key that never comes. The int 1Bh vector of the moment the file
; was loaded is put back first, since the program cannot do it any more.

bits 16
org 0x100

MAX_KEYS    equ 4096
KEY_SNAP    equ 0xFFFF
KEY_IDLE    equ 0xFFFE
KEY_BREAK   equ 0xFFFD
KEY_MOUSE   equ 0xFFFC
KEY_WHEEL   equ 0xFFFB
ID_ASK      equ 0xF7
ID_ANSWER   equ 0x4B46
KILL_CODE   equ 254

start:
        jmp     install

; ---- resident data ------------------------------------------------------
old16:      dd 0
old1b:      dd 0
count:      dw 0
pos:        dw 0
empty:      dw 0
limit:      dw 1000
idle_left:  dw 0
idle_on:    db 0
snapno:     db 0
one:        db 1
zero:       db 0
trailer:    db 0, 0, 0, 0
base:       times 80 db 0
snapname:   times 88 db 0
old33:      dd 0
mouse_mode: db 0
m_wheel:    db 0
m_buttons:  db 0
m_level:    dw 0
m_x:        dw 0
m_y:        dw 0
; per button (left, right): count, x, y of the last
m_press:    times 6 dw 0
m_release:  times 6 dw 0

; ---- the int 16h handler ------------------------------------------------
handler:
        cmp     ah, 0x00
        je      read
        cmp     ah, 0x10
        je      read
        cmp     ah, 0x01
        je      poll
        cmp     ah, 0x11
        je      poll
        cmp     ah, ID_ASK
        jne     .chain
        cmp     bx, ID_ANSWER
        jne     .chain
        mov     ax, ID_ANSWER
        push    cs
        pop     es
        iret
.chain:
        jmp     far [cs:old16]

; What a handler keeps of its caller's (AX, BX, CX and DX are its own
; to answer in); DS becomes the resident copy's.
%macro save_frame 0
        sti
        push    si
        push    di
        push    bp
        push    ds
        push    es
        push    cs
        pop     ds
%endmacro

%macro restore_frame 0
        pop     es
        pop     ds
        pop     bp
        pop     di
        pop     si
%endmacro

%macro save_regs 0
        push    bx
        push    cx
        push    dx
        save_frame
%endmacro

%macro restore_regs 0
        restore_frame
        pop     dx
        pop     cx
        pop     bx
%endmacro

read:
        save_regs
.next:
        call    take_snapshots
        mov     si, [pos]
        cmp     si, [count]
        jae     kill
        shl     si, 1
        mov     ax, [keys + si]
        call    is_mouse_word
        jne     .notmouse
        call    apply_mouse
        jmp     .next
.notmouse:
        cmp     ax, KEY_IDLE
        jne     .key
        add     word [pos], 2
        mov     byte [idle_on], 0
        jmp     .next
.key:
        inc     word [pos]
        restore_regs
        iret

poll:
        push    ax
        save_regs
.next:
        call    take_snapshots
        mov     si, [pos]
        cmp     si, [count]
        jae     .empty
        shl     si, 1
        mov     ax, [keys + si]
        call    is_mouse_word
        jne     .notmouse
        ; The scripted driver hands mouse words out itself; otherwise no
        ; one asks for them.
        cmp     byte [mouse_mode], 1
        je      .empty
        call    apply_mouse
        jmp     .next
.notmouse:
        cmp     ax, KEY_IDLE
        jne     .key
        cmp     byte [idle_on], 0
        jne     .idling
        mov     byte [idle_on], 1
        mov     cx, [keys + si + 2]
        mov     [idle_left], cx
.idling:
        cmp     word [idle_left], 0
        jne     .wait
        mov     byte [idle_on], 0
        add     word [pos], 2
        jmp     .next
.wait:
        dec     word [idle_left]
        jmp     .none
.empty:
        inc     word [empty]
        mov     cx, [empty]
        cmp     cx, [limit]
        jae     kill
.none:
        restore_regs
        pop     ax
        cmp     byte [cs:zero], 0       ; ZF = 1: no key
        retf    2
.key:
        restore_regs
        add     sp, 2                   ; the caller's AX gives way to the key
        cmp     byte [cs:one], 0        ; ZF = 0: a key is waiting
        retf    2

; ---- the int 33h handler -------------------------------------------------
handler33:
        cmp     byte [cs:mouse_mode], 1
        je      .scripted
        ja      .chain
        or      ax, ax                  ; no driver: function 0 says so
        jnz     .unchanged
        xor     bx, bx
.unchanged:
        iret
.chain:
        jmp     far [cs:old33]
.scripted:
        save_frame
        cmp     ax, 0x00
        je      m_reset
        cmp     ax, 0x01
        je      m_show
        cmp     ax, 0x02
        je      m_hide
        cmp     ax, 0x03
        je      m_state
        cmp     ax, 0x05
        je      m_presses
        cmp     ax, 0x06
        je      m_releases
        cmp     ax, 0x11
        je      m_wheelinfo
m_done:
        restore_frame
        iret

m_reset:
        push    cs
        pop     es
        cld
        mov     di, m_press
        mov     cx, 12
        xor     ax, ax
        rep     stosw
        mov     [m_wheel], al
        mov     word [m_level], -1
        mov     word [m_x], 320         ; the middle of the screen
        mov     word [m_y], 96
        dec     ax                      ; FFFFh: installed
        mov     bx, 2
        jmp     m_done

m_show:
        cmp     word [m_level], 0
        jge     m_done
        inc     word [m_level]
        jmp     m_done

m_hide:
        dec     word [m_level]
        jmp     m_done

m_state:
        call    apply_mouse
        mov     bl, [m_buttons]
        mov     bh, [m_wheel]
        mov     byte [m_wheel], 0
        mov     cx, [m_x]
        mov     dx, [m_y]
        jmp     m_done

m_presses:
        mov     bp, m_press
        jmp     m_events
m_releases:
        mov     bp, m_release
m_events:
        push    bx
        call    apply_mouse
        pop     bx
        xor     ax, ax
        mov     cx, ax
        mov     dx, ax
        cmp     bx, 2
        jae     .none
        mov     ax, bx                  ; 6 bytes a button
        shl     bx, 1
        add     bx, ax
        shl     bx, 1
        add     bx, bp
        mov     cx, [bx + 2]
        mov     dx, [bx + 4]
        mov     ax, [bx]
        mov     word [bx], 0
.none:
        mov     bx, ax
        mov     al, [m_buttons]
        xor     ah, ah
        jmp     m_done

m_wheelinfo:
        mov     ax, 0x574D              ; "WM": the wheel extension
        xor     bx, bx
        mov     cx, 1                   ; a wheel is there
        jmp     m_done

; ZF set when AX is a mouse word.
is_mouse_word:
        cmp     ax, KEY_MOUSE
        je      .done
        cmp     ax, KEY_WHEEL
.done:
        ret

; Takes every mouse word at the current position into the driver's state.
apply_mouse:
        mov     si, [pos]
        cmp     si, [count]
        jae     .done
        shl     si, 1
        mov     ax, [keys + si]
        cmp     ax, KEY_WHEEL
        jne     .report
        mov     al, [keys + si + 2]
        add     [m_wheel], al
        add     word [pos], 2
        jmp     apply_mouse
.report:
        cmp     ax, KEY_MOUSE
        jne     .done
        mov     ax, [keys + si + 4]
        shl     ax, 3                   ; 8 points a cell
        mov     [m_x], ax
        mov     ax, [keys + si + 6]
        shl     ax, 3
        mov     [m_y], ax
        mov     dl, [keys + si + 2]
        add     word [pos], 4
        xor     di, di
        mov     cl, 1
.button:
        mov     al, [m_buttons]
        xor     al, dl
        test    al, cl
        jz      .same
        lea     bx, [m_release + di]
        test    dl, cl
        jz      .count
        lea     bx, [m_press + di]
.count:
        inc     word [bx]
        mov     ax, [m_x]
        mov     [bx + 2], ax
        mov     ax, [m_y]
        mov     [bx + 4], ax
.same:
        add     di, 6
        shl     cl, 1
        cmp     cl, 4
        jb      .button
        mov     [m_buttons], dl
        jmp     apply_mouse
.done:
        ret

kill:
        lds     dx, [cs:old1b]
        mov     ax, 0x251B
        int     0x21
        mov     ax, 0x4C00 + KILL_CODE
        int     0x21

; Saves the screen for every snapshot mark at the current position; a
; Ctrl-Break there raises int 1Bh and becomes the key word 0000h.
take_snapshots:
        mov     si, [pos]
        cmp     si, [count]
        jae     .done
        shl     si, 1
        cmp     word [keys + si], KEY_BREAK
        jne     .notbreak
        mov     word [keys + si], 0
        int     0x1B
        jmp     .done
.notbreak:
        cmp     word [keys + si], KEY_SNAP
        jne     .done
        inc     word [pos]
        call    write_snapshot
        jmp     take_snapshots
.done:
        ret

write_snapshot:
        inc     byte [snapno]
        push    cs
        pop     es
        mov     si, base
        mov     di, snapname
.copy:
        lodsb
        or      al, al
        jz      .copied
        stosb
        jmp     .copy
.copied:
        mov     ax, 'S' * 256 + '.'
        stosw
        mov     al, [snapno]
        aam                             ; AH = tens, AL = ones
        add     ax, '00'
        xchg    al, ah
        stosw
        xor     al, al
        stosb
        mov     ah, 0x3C
        xor     cx, cx
        mov     dx, snapname
        int     0x21
        jc      .failed
        mov     bx, ax
        mov     ax, 0x0040
        mov     es, ax
        mov     ax, [es:0x50]           ; page 0 cursor: column, row
        mov     [trailer], ax
        mov     al, [es:0x49]
        mov     [trailer + 2], al
        mov     byte [trailer + 3], 0
        cmp     byte [mouse_mode], 1
        jne     .nopointer
        cmp     word [m_level], 0
        jl      .nopointer
        mov     byte [trailer + 3], 1
.nopointer:
        mov     dx, 0xB800
        cmp     al, 7
        jne     .colour
        mov     dx, 0xB000
.colour:
        push    ds
        mov     ds, dx
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 0x40
        int     0x21
        pop     ds
        mov     dx, trailer
        mov     cx, 4
        mov     ah, 0x40
        int     0x21
        mov     ah, 0x3E
        int     0x21
.failed:
        ret

; ---- the transient part: load a key file, install on the first run -------
install:
        cld
        mov     si, 0x81
        call    skip_blanks
        mov     di, filename
.name:
        lodsb
        cmp     al, ' '
        jbe     .named
        stosb
        cmp     di, filename + 79
        jb      .name
.named:
        dec     si
        mov     byte [di], 0
        cmp     di, filename
        je      usage
        call    skip_blanks
        call    read_number
        or      bx, bx
        jnz     .limit
        mov     bx, 1000
.limit:
        mov     [newlimit], bx
        call    skip_blanks
        call    read_number
        mov     [newmouse], bl

        ; The copy that loads the words: the resident one if there is one.
        mov     ah, ID_ASK
        mov     bx, ID_ANSWER
        int     0x16
        cmp     ax, ID_ANSWER
        je      .target
        push    cs
        pop     es
        mov     byte [installing], 1
.target:
        mov     [target], es

        mov     ax, 0x3D00
        mov     dx, filename
        int     0x21
        jc      cannot_open
        mov     bx, ax
        push    ds
        mov     ds, [target]
        mov     dx, keys
        mov     cx, MAX_KEYS * 2
        mov     ah, 0x3F
        int     0x21
        pop     ds
        pushf
        push    ax
        mov     ah, 0x3E
        int     0x21
        pop     ax
        popf
        jc      cannot_open
        shr     ax, 1

        mov     es, [target]
        cli
        mov     [es:count], ax
        mov     word [es:pos], 0
        mov     word [es:empty], 0
        mov     byte [es:idle_on], 0
        mov     byte [es:snapno], 0
        mov     ax, [newlimit]
        mov     [es:limit], ax
        mov     al, [newmouse]
        mov     [es:mouse_mode], al
        mov     byte [es:m_buttons], 0
        sti
        ; Snapshots are named after the key file without its extension.
        mov     si, filename
        mov     di, base
.base:
        lodsb
        stosb
        cmp     al, '\'
        jne     .notdir
        mov     word [dotat], 0
.notdir:
        cmp     al, '.'
        jne     .notdot
        lea     bx, [di - 1]
        mov     [dotat], bx
.notdot:
        or      al, al
        jnz     .base
        mov     bx, [dotat]
        or      bx, bx
        jz      .nodot
        mov     byte [es:bx], 0
.nodot:
        push    es
        mov     ax, 0x351B
        int     0x21
        mov     dx, es
        pop     es
        mov     [es:old1b], bx
        mov     [es:old1b + 2], dx

        cmp     byte [installing], 0
        jne     .resident
        mov     ax, 0x4C00
        int     0x21
.resident:
        push    es
        mov     ax, 0x3516
        int     0x21
        mov     [old16], bx
        mov     [old16 + 2], es
        pop     es
        mov     dx, handler
        mov     ax, 0x2516
        int     0x21
        push    es
        mov     ax, 0x3533
        int     0x21
        mov     [old33], bx
        mov     [old33 + 2], es
        pop     es
        mov     dx, handler33
        mov     ax, 0x2533
        int     0x21
        mov     es, [0x2C]              ; the environment is not needed
        mov     ah, 0x49
        int     0x21
        mov     dx, (image_end - start + MAX_KEYS * 2 + 0x100 + 15) / 16
        mov     ax, 0x3100
        int     0x21

read_number:
        xor     bx, bx
        xor     cx, cx
.digit:
        lodsb
        sub     al, '0'
        cmp     al, 9
        ja      .end
        mov     cl, al
        mov     ax, 10
        mul     bx
        add     ax, cx
        mov     bx, ax
        jmp     .digit
.end:
        dec     si
        ret

skip_blanks:
        lodsb
        cmp     al, ' '
        je      skip_blanks
        cmp     al, 9
        je      skip_blanks
        dec     si
        ret

usage:
        mov     dx, msg_usage
        jmp     short fail
cannot_open:
        mov     dx, msg_open
fail:
        mov     ah, 0x09
        int     0x21
        mov     ax, 0x4C01
        int     0x21

msg_usage:  db "usage: KEYFEED file [limit [mouse]]", 13, 10, "$"
msg_open:   db "KEYFEED: cannot read the key file", 13, 10, "$"
installing: db 0
target:     dw 0
newlimit:   dw 0
newmouse:   db 0
dotat:      dw 0
filename:   times 80 db 0

; The key words lie past the end of the file, in memory that the resident
; copy keeps.
align 2
image_end:
keys        equ image_end
