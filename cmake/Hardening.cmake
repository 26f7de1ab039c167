# Builds that look for faults no ordinary test run shows. Each goes in its own build folder.
#
#   SAYAC_SANITIZE  everything built with AddressSanitizer (LeakSanitizer included) and
#                   UndefinedBehaviorSanitizer; any report ends the program with a failure, so a
#                   test cannot pass over one.
option(SAYAC_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

if(SAYAC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
