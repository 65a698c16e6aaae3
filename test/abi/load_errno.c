/* Loading the library (its load-time warm-up included) leaves errno alone. */
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>

/* Exit status 1 means the load changed errno; 2 means a wrong argument count or a failed load. */
int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: load_errno LIBRARY\n");
    return 2;
  }
  errno = 4242;
  void* h = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  /* Copied at once, because the later dlerror and stdio calls may store into errno. */
  const int after = errno;
  if (!h) {
    fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  if (after != 4242) {
    fprintf(stderr, "loading changed errno from 4242 to %d\n", after);
    return 1;
  }
  printf("load_errno: errno unchanged by loading\n");
  return 0;
}
