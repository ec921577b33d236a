// Preloaded into a program by the tests, this stands for a C library without a CP932 converter:
// opening one fails as iconv_open fails for an unknown character set; all else goes through.
#include <dlfcn.h>
#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <initializer_list>

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    for (const char* name : {to, from}) {
        if (strcasecmp(name, "CP932") == 0) {
            errno = EINVAL;
            return reinterpret_cast<iconv_t>(-1);
        }
    }
    using Open = iconv_t (*)(const char*, const char*);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "iconv_open"));
    return real(to, from);
}
