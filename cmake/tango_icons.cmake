# The Tango pictures the suite shows come from Debian's tango-icon-theme (installed by
# scripts/deps.sh), not from the repository: configure copies the ones we use into the build's
# resources and writes the resource file that compiles them in as :/icons/tango/<size>/<name>.png.
set(PANTROVA_TANGO_THEME_DIR /usr/share/icons/Tango CACHE PATH "Folder of the Tango icon theme")

# <theme folder>/<name>, the same pictures at 16 and 24 pixels.
set(PANTROVA_TANGO_PICTURES
  actions/appointment-new actions/document-new actions/document-open actions/document-print
  actions/document-print-preview actions/document-save actions/document-save-as actions/edit-copy
  actions/edit-cut actions/edit-delete actions/edit-find actions/edit-find-replace actions/edit-paste
  actions/edit-redo actions/edit-undo actions/format-text-bold actions/format-text-underline
  actions/go-down actions/go-next actions/list-add actions/mail-message-new actions/system-log-out
  actions/system-search actions/view-refresh
  apps/help-browser apps/internet-mail apps/internet-web-browser apps/preferences-desktop-font
  apps/preferences-desktop-theme
  categories/preferences-desktop categories/preferences-system
  devices/printer
  emblems/emblem-favorite
  mimetypes/image-x-generic mimetypes/package-x-generic mimetypes/text-x-generic
  mimetypes/x-office-calendar mimetypes/x-office-document mimetypes/x-office-spreadsheet
  places/folder
  status/dialog-information status/dialog-warning)
set(PANTROVA_TANGO_SIZES 16 24)

set(_missing)
set(_files)
foreach(_size ${PANTROVA_TANGO_SIZES})
  foreach(_picture ${PANTROVA_TANGO_PICTURES})
    set(_src ${PANTROVA_TANGO_THEME_DIR}/${_size}x${_size}/${_picture}.png)
    if(NOT EXISTS ${_src})
      list(APPEND _missing ${_src})
      continue()
    endif()
    get_filename_component(_name ${_picture} NAME)
    set(_dst icons/tango/${_size}/${_name}.png)
    configure_file(${_src} ${CMAKE_BINARY_DIR}/resources/${_dst} COPYONLY)
    string(APPEND _files "    <file>${_dst}</file>\n")
  endforeach()
endforeach()
if(_missing)
  list(LENGTH _missing _count)
  list(GET _missing 0 _first)
  message(FATAL_ERROR "The Tango icon theme is missing (${_count} pictures, first ${_first}). "
                      "Install Debian's tango-icon-theme package: bash scripts/deps.sh")
endif()

set(PANTROVA_TANGO_QRC ${CMAKE_BINARY_DIR}/resources/tango.qrc)
# Written only when its text changes, so configuring again does not rebuild the library.
file(CONFIGURE OUTPUT ${PANTROVA_TANGO_QRC} CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${_files}  </qresource>\n</RCC>\n")
