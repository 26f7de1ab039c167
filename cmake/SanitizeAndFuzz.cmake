# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds that look for faults no ordinary test run shows. Each goes in its own build folder.
#
#   SAYAC_SANITIZE  everything built with AddressSanitizer (LeakSanitizer included) and
#                   UndefinedBehaviorSanitizer; any report ends the program with a failure, so a
#                   test cannot pass over one.
#   SAYAC_FUZZ      the fuzz target of the count's number conversions (tests/fuzz) and its test, which needs
#                   clang and its libFuzzer; implies SAYAC_SANITIZE and adds coverage feedback.
option(SAYAC_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SAYAC_FUZZ "Build the fuzz target of the number conversions (clang and libFuzzer)" OFF)

if(SAYAC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SAYAC_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(SAYAC_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SAYAC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
