# Copies SRC to DST unless DST exists: files the user changes (the spell-check word list) are
# never replaced by a rebuild.
if(NOT EXISTS "${DST}" AND EXISTS "${SRC}")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
