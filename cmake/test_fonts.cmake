# The tests see the fonts of a fresh machine, whatever else is installed: only the files of the
# font packages scripts/deps.sh installs, linked into a folder of the build, and a fontconfig
# configuration that keeps the system's rules but none of its font folders nor the user's or the
# local administrator's rules. The test programs point fontconfig at it before they start Qt.
# The programs themselves keep the user's fonts.
set(PANTROVA_TEST_FONT_PACKAGES fonts-dejavu-core fonts-noto-mono fonts-urw-base35)
set(PANTROVA_TEST_FONT_DIR ${CMAKE_BINARY_DIR}/test-fonts)
set(PANTROVA_TEST_FONTCONFIG ${PANTROVA_TEST_FONT_DIR}/fonts.conf)

file(REMOVE_RECURSE ${PANTROVA_TEST_FONT_DIR}/files)
foreach(_package ${PANTROVA_TEST_FONT_PACKAGES})
  execute_process(COMMAND dpkg -L ${_package} RESULT_VARIABLE _status OUTPUT_VARIABLE _listing ERROR_QUIET)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "The tests' font package ${_package} is not installed: run scripts/deps.sh")
  endif()
  # A reinstalled or upgraded package changes its file list: configure again then.
  if(EXISTS /var/lib/dpkg/info/${_package}.list)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/info/${_package}.list)
  endif()
  string(REPLACE "\n" ";" _files "${_listing}")
  set(_linked 0)
  foreach(_file ${_files})
    # The URW faces come twice, as OpenType and as Type 1, with different line spacing; which
    # copy fontconfig meets first follows the order in which the file system lists a folder,
    # which differs from one build folder to the next. The tests see the Type 1 copies only.
    if(_package STREQUAL "fonts-urw-base35" AND _file MATCHES "\\.otf$")
      continue()
    endif()
    if(_file MATCHES "\\.(ttf|otf|ttc|otc|t1|pfb|pfa)$" AND EXISTS ${_file} AND NOT IS_DIRECTORY ${_file})
      # Each file keeps its place under the system's font folder, as on the machine.
      if(_file MATCHES "^/usr/share/fonts/")
        file(RELATIVE_PATH _place /usr/share/fonts ${_file})
      else()
        get_filename_component(_name ${_file} NAME)
        set(_place other/${_package}/${_name})
      endif()
      get_filename_component(_folder ${PANTROVA_TEST_FONT_DIR}/files/${_place} DIRECTORY)
      file(MAKE_DIRECTORY ${_folder})
      file(CREATE_LINK ${_file} ${PANTROVA_TEST_FONT_DIR}/files/${_place} SYMBOLIC)
      math(EXPR _linked "${_linked} + 1")
    endif()
  endforeach()
  if(_linked EQUAL 0)
    message(FATAL_ERROR "The font package ${_package} lists no font file: reinstall it (scripts/deps.sh)")
  endif()
endforeach()

# The machine's own rules (generic families, hinting, aliases), in their order, so text measures
# as on a fresh machine; a user's or administrator's own rules could change that.
file(GLOB _rules /etc/fonts/conf.d/*.conf)
list(SORT _rules)
set(PANTROVA_TEST_FONT_RULES "")
foreach(_rule ${_rules})
  get_filename_component(_name ${_rule} NAME)
  if(_name MATCHES "^5[01]-(user|local)\\.conf$")
    continue()
  endif()
  string(APPEND PANTROVA_TEST_FONT_RULES "  <include ignore_missing=\"yes\">${_rule}</include>\n")
endforeach()
file(WRITE ${PANTROVA_TEST_FONTCONFIG}.new
"<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<!-- Written by the build: the fonts the tests see. -->
<fontconfig>
${PANTROVA_TEST_FONT_RULES}  <reset-dirs/>
  <dir>${PANTROVA_TEST_FONT_DIR}/files</dir>
  <cachedir>${PANTROVA_TEST_FONT_DIR}/cache</cachedir>
</fontconfig>
")
file(COPY_FILE ${PANTROVA_TEST_FONTCONFIG}.new ${PANTROVA_TEST_FONTCONFIG} ONLY_IF_DIFFERENT)
file(REMOVE ${PANTROVA_TEST_FONTCONFIG}.new)
# The cache is made once here, so the tests running side by side do not each build it.
file(REMOVE_RECURSE ${PANTROVA_TEST_FONT_DIR}/cache)
find_program(PANTROVA_FC_CACHE fc-cache)
if(PANTROVA_FC_CACHE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${PANTROVA_TEST_FONTCONFIG} ${PANTROVA_FC_CACHE}
                  RESULT_VARIABLE _status OUTPUT_QUIET ERROR_QUIET)
endif()
