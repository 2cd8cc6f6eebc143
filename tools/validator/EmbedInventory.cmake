# Writes OUT: the asset inventory RECIPE as a byte array the validator is built with; empty when
# the recipe is not there. Run as `cmake -DRECIPE=... -DOUT=... -P EmbedInventory.cmake`.
if(EXISTS "${RECIPE}")
  file(READ "${RECIPE}" hex HEX)
else()
  set(hex "")
endif()
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.new"
  "// Generated from the asset generator's recipe; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace contentcheck::embedded {\n"
  "extern const unsigned char kRecipe[];\n"
  "extern const std::size_t kRecipeSize;\n"
  "const unsigned char kRecipe[] = {${bytes}0x00};\n"
  "const std::size_t kRecipeSize = ${size};\n"
  "}  // namespace contentcheck::embedded\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
