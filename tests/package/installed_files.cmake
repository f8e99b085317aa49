# The files that an installation holds, relative to its prefix: the one list that
# both the installation test and the package test hold the build to. Set WINDOW
# when the window host is built.
set(kestrix_installed_files
    bin/kestrix-appgen
    share/applications/kestrix-appgen.desktop
    share/doc/kestrix-appgen/changelog.gz
    share/doc/kestrix-appgen/copyright
    share/lintian/overrides/kestrix-appgen
    share/man/man1/kestrix-appgen.1.gz
    share/metainfo/net.kestrix.appgen.metainfo.xml)
foreach(size 32 48 64 128 256)
  list(APPEND kestrix_installed_files share/icons/hicolor/${size}x${size}/apps/kestrix-appgen.png)
endforeach()
if(WINDOW)
  list(APPEND kestrix_installed_files libexec/kestrix-appgen-window)
endif()
list(SORT kestrix_installed_files)

# Fails, naming what is missing and what is extra, unless list ${actual} equals
# kestrix_installed_files; ${what} says where the files were found.
function(kestrix_expect_installed_files what actual)
  set(missing ${kestrix_installed_files})
  set(extra ${${actual}})
  list(REMOVE_ITEM missing ${${actual}})
  list(REMOVE_ITEM extra ${kestrix_installed_files})
  if(missing OR extra)
    message(FATAL_ERROR "${what}: missing ${missing}; not expected ${extra}")
  endif()
endfunction()
