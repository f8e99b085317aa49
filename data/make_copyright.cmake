# Writes the copyright file (Debian's machine-readable format) from copyright.in,
# with the text font's copyright exactly as the font states it.
#   cmake -DBDF=font.bdf -DFONT=font.pcf.gz -DMAINTAINER=... -DIN=copyright.in -DOUT=copyright
#         -P make_copyright.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${BDF} copyright REGEX "^COPYRIGHT \"" LIMIT_COUNT 1)
file(STRINGS ${BDF} notice REGEX "^NOTICE \"" LIMIT_COUNT 1)
string(REGEX REPLACE "^COPYRIGHT \"(.*)\"$" "\\1" font_copyright "${copyright}")
string(REGEX REPLACE "^NOTICE \"(.*)\"$" "\\1" font_notice "${notice}")
if(font_copyright STREQUAL "")
  message(FATAL_ERROR "${FONT} states no COPYRIGHT; the copyright file needs the font's notice")
endif()
if(NOT font_notice MATCHES "SIL Open Font License, Version 1\\.1")
  message(FATAL_ERROR "${FONT} is licensed \"${font_notice}\", but ${IN} gives the text font "
                      "the SIL Open Font License 1.1: put the font's own licence there")
endif()
set(font_file ${FONT})
set(KESTRIX_MAINTAINER ${MAINTAINER})
configure_file(${IN} ${OUT} @ONLY)
