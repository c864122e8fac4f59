#include "FaultGuard.h"

#include <malloc.h>
#include <setjmp.h>
#include <string.h>
#include <windows.h>

// Exception code of a g++ throw on 64-bit Windows; left to the C++ catch.
#define STATUS_GCC_THROW 0x20474343

namespace fault {
namespace {

struct GuardFrame {
#if defined(__i386__)
  // Must come first: the system passes its address as the establisher frame.
  EXCEPTION_REGISTRATION_RECORD record;
#endif
  jmp_buf resume;
  volatile DWORD code;
};

#if defined(__i386__)

void Resume(GuardFrame* frame, DWORD code) {
  frame->code = code;
  longjmp(frame->resume, 1);
}

EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* er, void* establisher, CONTEXT*,
                                           void*) {
  if (er->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
    return ExceptionContinueSearch;
  Resume(static_cast<GuardFrame*>(establisher), er->ExceptionCode);
  return ExceptionContinueSearch;
}

// Links the record on fs:0, runs fn, and unlinks it again.
void CallWithHandler(void (*fn)(void*), void* context, GuardFrame* frame) {
  frame->record.Handler = reinterpret_cast<PEXCEPTION_ROUTINE>(&GuardHandler);
  frame->record.Next = reinterpret_cast<EXCEPTION_REGISTRATION_RECORD*>(__readfsdword(0));
  __writefsdword(0, reinterpret_cast<DWORD>(&frame->record));
  fn(context);
  __writefsdword(0, reinterpret_cast<DWORD>(frame->record.Next));
}

// After a jump back or a C++ throw, records of abandoned inner frames (or
// our own) may still head the chain: everything from ours down goes.
void RestoreChain(GuardFrame* frame) {
  __writefsdword(0, reinterpret_cast<DWORD>(frame->record.Next));
}

#else  // x86-64: table-based SEH. CallWithHandler is written in assembly so
       // that its unwind data names GuardHandler; it keeps the GuardFrame
       // pointer in its first home slot, at establisher frame + 16.

// Resumes at the guard's setjmp by handing the dispatcher a new context
// (rather than jumping out of the dispatcher), so Wine and Windows finish
// their exception bookkeeping.
extern "C" EXCEPTION_DISPOSITION GuardHandler(EXCEPTION_RECORD* er, void* establisher, CONTEXT* ctx,
                                              void*) {
  if (er->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND) ||
      er->ExceptionCode == STATUS_GCC_THROW)
    return ExceptionContinueSearch;
  GuardFrame* frame = *reinterpret_cast<GuardFrame**>(static_cast<char*>(establisher) + 16);
  frame->code = er->ExceptionCode;
  const _JUMP_BUFFER* jb = reinterpret_cast<const _JUMP_BUFFER*>(frame->resume);
  ctx->Rbx = jb->Rbx;
  ctx->Rsp = jb->Rsp;
  ctx->Rbp = jb->Rbp;
  ctx->Rsi = jb->Rsi;
  ctx->Rdi = jb->Rdi;
  ctx->R12 = jb->R12;
  ctx->R13 = jb->R13;
  ctx->R14 = jb->R14;
  ctx->R15 = jb->R15;
  ctx->Rip = jb->Rip;
  ctx->Rax = 1;  // setjmp's second return
  ctx->MxCsr = jb->MxCsr;
  memcpy(&ctx->Xmm6, &jb->Xmm6, 10 * sizeof(M128A));
  return ExceptionContinueExecution;
}

extern "C" void LumiCallWithHandler(void (*fn)(void*), void* context, GuardFrame* frame);
__asm__(
    ".text\n"
    ".globl LumiCallWithHandler\n"
    ".def LumiCallWithHandler; .scl 2; .type 32; .endef\n"
    ".seh_proc LumiCallWithHandler\n"
    "LumiCallWithHandler:\n"
    "  pushq %rbp\n"
    "  .seh_pushreg %rbp\n"
    "  movq %rsp, %rbp\n"
    "  .seh_setframe %rbp, 0\n"
    "  subq $32, %rsp\n"
    "  .seh_stackalloc 32\n"
    "  .seh_endprologue\n"
    "  .seh_handler GuardHandler, @except\n"
    "  movq %r8, 16(%rbp)\n"
    "  movq %rcx, %rax\n"
    "  movq %rdx, %rcx\n"
    "  callq *%rax\n"
    "  nop\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  ret\n"
    ".seh_endproc\n");

void CallWithHandler(void (*fn)(void*), void* context, GuardFrame* frame) {
  LumiCallWithHandler(fn, context, frame);
}

void RestoreChain(GuardFrame*) {}

#endif

}  // namespace

__attribute__((noinline)) unsigned long RunGuarded(void (*fn)(void*), void* context) {
  GuardFrame frame;
  frame.code = 0;
#if defined(__i386__)
  int jumped = setjmp(frame.resume);
#else
  // No frame: the buffer only records registers for GuardHandler.
  int jumped = _setjmp(frame.resume, nullptr);
#endif
  if (jumped == 0) {
    try {
      CallWithHandler(fn, context, &frame);
    } catch (...) {
      frame.code = kCppException;
      RestoreChain(&frame);
    }
  } else {
    RestoreChain(&frame);
  }
  DWORD code = frame.code;
  if (code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
  return code;
}

}  // namespace fault
