#include <basics/QbSystemInfo.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

void append(QbString& text, const char* s) { text += QbString(s, QbString::SINGLE_BYTE); }

void appendf(QbString& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(QbString& text, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    append(text, buffer);
}

// The nice value of the process as a priority class of the report.
int priorityClassOf(int nice) {
    if (nice >= 10) return 0x40;
    if (nice <= -15) return 0x100;
    if (nice < 0) return 0x80;
    return 0x20;
}

// A thread's nice value against the process's, as a thread priority.
int threadPriorityOf(int threadNice, int processNice) {
    int delta = processNice - threadNice;
    if (delta >= 15) return 15;
    if (delta <= -15) return -15;
    if (delta > 2) return 2;
    if (delta < -2) return -2;
    return delta;
}

int processorTypeOf(const char* machine) {
    if (!std::strncmp(machine, "i386", 4) || !std::strncmp(machine, "i686", 4)) return 0;
    if (!std::strncmp(machine, "mips", 4)) return 1;
    if (!std::strncmp(machine, "alpha", 5)) return 2;
    if (!std::strncmp(machine, "ppc", 3)) return 3;
    return -1;
}

void appendOperatingSystem(QbString& text) {
    append(text, "\n------ Operating System ------\n");
    utsname u;
    if (uname(&u) != 0) {
        append(text, "GetVersionEx failed! -- Unknown operating system!\n");
        return;
    }
    int major = 0, minor = 0, build = 0;
    std::sscanf(u.release, "%d.%d.%d", &major, &minor, &build);
    appendf(text, "OS Version: %s %d.%d %s [Build %d]\n", u.sysname, major, minor, u.version,
            build);
}

void appendPriorities(QbString& text) {
    append(text, "\n------ Process/Thread ------\n");
    int processNice = getpriority(PRIO_PROCESS, 0);
    int threadNice = getpriority(PRIO_PROCESS, id_t(gettid()));
    append(text, "Process Priority: ");
    append(text, QbSystemInfo::processPriorityName(priorityClassOf(processNice)));
    append(text, "\n");
    append(text, "Thread Priority: ");
    append(text, QbSystemInfo::threadPriorityName(threadPriorityOf(threadNice, processNice)));
    append(text, "\n");
}

void appendProcessors(QbString& text) {
    append(text, "\n------ Processors ------\n");
    utsname u{};
    uname(&u);
    cpu_set_t set;
    unsigned long mask = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int i = 0; i < int(sizeof(mask) * 8); ++i)
            if (CPU_ISSET(i, &set)) mask |= 1ul << i;
    appendf(text, "OEM Id:                 %ld\n", 0L);
    appendf(text, "Page Size:              %ld\n", sysconf(_SC_PAGESIZE));
    appendf(text, "Min App Addr:           %p\n", reinterpret_cast<void*>(sysconf(_SC_PAGESIZE)));
    appendf(text, "Max App Addr:           %p\n", reinterpret_cast<void*>(0x7FFFFFFFEFFFul));
    appendf(text, "Active Proc Mask:       %ld\n", long(mask));
    appendf(text, "Num Processors:         %ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    appendf(text, "Processor Type:         %s\n",
            QbSystemInfo::processorTypeName(processorTypeOf(u.machine)));
    appendf(text, "Allocation Granularity: %ld\n", sysconf(_SC_PAGESIZE));
}

void appendMemory(QbString& text) {
    append(text, "\n------ Memory ------\n");
    struct sysinfo s {};
    sysinfo(&s);
    long unit = s.mem_unit ? long(s.mem_unit) : 1;
    long total = long(s.totalram) * unit, avail = long(s.freeram + s.bufferram) * unit;
    rlimit as{};
    getrlimit(RLIMIT_AS, &as);
    long virt = as.rlim_cur == RLIM_INFINITY ? 0x7FFFFFFFEFFFl : long(as.rlim_cur);
    appendf(text, "Memory Load:     %ld\n", total ? 100 - avail * 100 / total : 0L);
    appendf(text, "Total Physical:  %ld\n", total);
    appendf(text, "Avail Physical:  %ld\n", avail);
    appendf(text, "Total Page File: %ld\n", long(s.totalswap) * unit);
    appendf(text, "Avail Page File: %ld\n", long(s.freeswap) * unit);
    appendf(text, "Total Virtual:   %ld\n", virt);
    appendf(text, "Avail Virtual:   %ld\n", virt);
    appendf(text, "Process Heap:    %p\n", sbrk(0));
}

// The first library of `names` already in the process; nothing is loaded.
void* loadedLibrary(const char* const* names) {
    for (; *names; ++names)
        if (void* h = dlopen(*names, RTLD_LAZY | RTLD_NOLOAD)) return h;
    return nullptr;
}

void appendRendering(QbString& text) {
    append(text, "\n------ Rendering ------\n");
    static const char* const renderers[] = {"libGL.so.1", "libOSMesa.so.8", nullptr};
    static const char* const utilities[] = {"libGLU.so.1", nullptr};
    void* gl = loadedLibrary(renderers);
    if (!gl) {
        append(text, "No known renderer loaded!\n");
    } else {
        using GetString = const unsigned char* (*)(unsigned);
        if (auto fn = reinterpret_cast<GetString>(dlsym(gl, "glGetString"))) {
            static const char* const labels[] = {
                "GL_VENDOR:     ", "GL_RENDERER:   ", "GL_VERSION:    ", "GL_EXTENSIONS: "};
            for (unsigned i = 0; i < 4; ++i) {
                const unsigned char* s = fn(0x1F00 + i);
                append(text, labels[i]);
                append(text, s ? reinterpret_cast<const char*>(s) : "*not available*");
                append(text, "\n");
            }
        }
        dlclose(gl);
    }
    void* glu = loadedLibrary(utilities);
    if (!glu) {
        append(text, "No known rendering utility loaded!\n");
        return;
    }
    using GluGetString = const unsigned char* (*)(unsigned);
    if (auto fn = reinterpret_cast<GluGetString>(dlsym(glu, "gluGetString"))) {
        const unsigned char* v = fn(100800);
        const unsigned char* e = fn(100801);
        append(text, "GLU_VERSION:    ");
        append(text, v ? reinterpret_cast<const char*>(v) : "*not available*");
        append(text, "\nGLU_EXTENSIONS: ");
        append(text, e ? reinterpret_cast<const char*>(e) : "*not available*");
        append(text, "\n");
    }
    dlclose(glu);
}

// One line per frame: the function's name, or "!" and its library.
void appendFrames(QbString& text, int skip) {
    std::fputs("\nStackTrace:\n", stdout);
    void* frames[128];
    int n = backtrace(frames, 128);
    for (int i = skip; i < n; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) && info.dli_sname) {
            int status = 0;
            char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::string s = status == 0 && name ? name : info.dli_sname;
            std::free(name);
            if (size_t paren = s.find('('); paren != std::string::npos) s.resize(paren);
            append(text, s.c_str());
            append(text, "()\n");
        } else {
            append(text, "!");
            append(text, info.dli_fname ? info.dli_fname : "");
            append(text, "\n");
        }
    }
}

}  // namespace

const char* QbSystemInfo::processPriorityName(int c) {
    switch (c) {
        case 0x20: return "NORMAL_PRIORITY_CLASS";
        case 0x40: return "IDLE_PRIORITY_CLASS";
        case 0x80: return "HIGH_PRIORITY_CLASS";
        case 0x100: return "REALTIME_PRIORITY_CLASS";
        default: return "*unknown*";
    }
}

const char* QbSystemInfo::threadPriorityName(int p) {
    switch (p) {
        case -15: return "THREAD_PRIORITY_IDLE";
        case -2: return "THREAD_PRIORITY_LOWEST";
        case -1: return "THREAD_PRIORITY_BELOW_NORMAL";
        case 0: return "THREAD_PRIORITY_NORMAL";
        case 1: return "THREAD_PRIORITY_ABOVE_NORMAL";
        case 2: return "THREAD_PRIORITY_HIGHEST";
        case 15: return "THREAD_PRIORITY_TIME_CRITICAL";
        case 0x7FFFFFFF: return "THREAD_PRIORITY_ERROR_RETURN";
        default: return "*unknown*";
    }
}

const char* QbSystemInfo::processorTypeName(int t) {
    switch (t) {
        case 386: return "PROCESSOR_INTEL_386";
        case 486: return "PROCESSOR_INTEL_486";
        case 586: return "PROCESSOR_INTEL_PENTIUM";
        case 4000: return "PROCESSOR_MIPS_R4000";
        case 21064: return "PROCESSOR_ALPHA_21064";
        case 65535: return "PROCESSOR_ARCHITECTURE_UNKNOWN";
        case 0: return "PROCESSOR_ARCHITECTURE_INTEL";
        case 1: return "PROCESSOR_ARCHITECTURE_MIPS";
        case 2: return "PROCESSOR_ARCHITECTURE_ALPHA";
        case 3: return "PROCESSOR_ARCHITECTURE_PPC";
        default: return "*unknown*";
    }
}

void QbSystemInfo::get(QbString& text) {
    appendOperatingSystem(text);
    appendPriorities(text);
    appendProcessors(text);
    appendMemory(text);
    appendRendering(text);
}

void QbSystemInfo::getProcessEnvironment(QbString& text) {
    append(text, "\n------ Process Environment  ------\n");
    if (!environ) {
        append(text, "No Process Environment Settings found.\n");
        return;
    }
    for (char** e = environ; *e; ++e) {
        text += QbString(*e);
        append(text, "\n");
    }
}

uint32_t QbStackTrace::codeForSignal(int signal) {
    switch (signal) {
        case SIGSEGV: return 0xC0000005;
        case SIGBUS: return 0x80000002;
        case SIGILL: return 0xC000001D;
        case SIGFPE: return 0xC0000094;
        case SIGTRAP: return 0x80000003;
        default: return 0;
    }
}

const char* QbStackTrace::exceptionName(uint32_t code) {
    static const struct {
        uint32_t code;
        const char* name;
    } names[] = {{0xC0000005, "ACCESS_VIOLATION"},
                 {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
                 {0x80000003, "BREAKPOINT"},
                 {0x80000002, "DATATYPE_MISALIGNMENT"},
                 {0xC000008D, "FLT_DENORMAL_OPERAND"},
                 {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
                 {0xC000008F, "FLT_INEXACT_RESULT"},
                 {0xC0000090, "FLT_INVALID_OPERATION"},
                 {0xC0000091, "FLT_OVERFLOW"},
                 {0xC0000092, "FLT_STACK_CHECK"},
                 {0xC0000093, "FLT_UNDERFLOW"},
                 {0x80000001, "GUARD_PAGE"},
                 {0xC000001D, "ILLEGAL_INSTRUCTION"},
                 {0xC0000006, "IN_PAGE_ERROR"},
                 {0xC0000094, "INT_DIVIDE_BY_ZERO"},
                 {0xC0000095, "INT_OVERFLOW"},
                 {0xC0000026, "INVALID_DISPOSITION"},
                 {0xC0000008, "INVALID_HANDLE"},
                 {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
                 {0xC0000096, "PRIV_INSTRUCTION"},
                 {0x80000004, "SINGLE_STEP"},
                 {0xC00000FD, "STACK_OVERFLOW"}};
    for (const auto& n : names)
        if (n.code == code) return n.name;
    return "*unknown*";
}

void QbStackTrace::get(QbString& text) { appendFrames(text, 1); }

void QbStackTrace::get(const QbExceptionInfo& info, QbString& text) {
    appendf(text, "Exception code: %08X %s\n", info.code, exceptionName(info.code));
    get(info.context, text);
}

void QbStackTrace::get(const void*, QbString& text) { appendFrames(text, 1); }
