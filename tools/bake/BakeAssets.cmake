# Bakes every game asset from assets/ into ${CMAKE_BINARY_DIR}/assets/ (layout: README.md beside this file).
# One custom command per atlas, font, sound and particle file, so a parallel build bakes them side by side
# and a change to one source rebakes only what comes from it.
set(CHAINPAW_ASSET_SCALE 1 CACHE STRING "Pixels per layout unit of the baked pictures (1: 1080 x 1920 screen)")

set(asset_src ${CMAKE_SOURCE_DIR}/assets)
set(asset_out ${CMAKE_BINARY_DIR}/assets)
set(asset_outputs)

# Atlases: assets/art/<atlas>/*.svg -> atlases/<atlas>.png + .xml
set(CHAINPAW_ATLASES menu_0 menu_1 items animations paint)
set(atlas_descriptors)
foreach(atlas IN LISTS CHAINPAW_ATLASES)
  file(GLOB svgs CONFIGURE_DEPENDS ${asset_src}/art/${atlas}/*.svg)
  set(outs ${asset_out}/atlases/${atlas}.png ${asset_out}/atlases/${atlas}.xml)
  add_custom_command(OUTPUT ${outs}
    COMMAND bake atlas --name ${atlas} --scale ${CHAINPAW_ASSET_SCALE} --out ${asset_out}/atlases ${svgs}
    DEPENDS bake ${svgs}
    COMMENT "Baking atlas ${atlas}" VERBATIM)
  list(APPEND asset_outputs ${outs})
  list(APPEND atlas_descriptors ${asset_out}/atlases/${atlas}.xml)
endforeach()

# Single pictures shown before the atlases load (logo, loading spinner): assets/art/textures/*.svg -> textures/*.png
file(GLOB single_svgs CONFIGURE_DEPENDS ${asset_src}/art/textures/*.svg)
set(single_pngs)
foreach(svg IN LISTS single_svgs)
  get_filename_component(name ${svg} NAME_WE)
  list(APPEND single_pngs ${asset_out}/textures/${name}.png)
endforeach()
add_custom_command(OUTPUT ${single_pngs}
  COMMAND bake picture --scale ${CHAINPAW_ASSET_SCALE} --out ${asset_out}/textures ${single_svgs}
  DEPENDS bake ${single_svgs}
  COMMENT "Baking start-up pictures" VERBATIM)
list(APPEND asset_outputs ${single_pngs})

# The social sandbox's test players' photos for the dev server's photo host (scripts/play copies
# them into its bucket): assets/art/photos/*.svg -> photos/*.png. The game does not ship them.
file(GLOB photo_svgs CONFIGURE_DEPENDS ${asset_src}/art/photos/*.svg)
set(photo_pngs)
foreach(svg IN LISTS photo_svgs)
  get_filename_component(name ${svg} NAME_WE)
  list(APPEND photo_pngs ${asset_out}/photos/${name}.png)
endforeach()
add_custom_command(OUTPUT ${photo_pngs}
  COMMAND bake picture --scale 1 --out ${asset_out}/photos ${photo_svgs}
  DEPENDS bake ${photo_svgs}
  COMMENT "Baking the sandbox players' photos" VERBATIM)
list(APPEND asset_outputs ${photo_pngs})

# Fonts: free faces from Debian packages (scripts/deps installs them).
find_file(CHAINPAW_TITLE_TTF Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa NO_DEFAULT_PATH)
find_file(CHAINPAW_BODY_TTF Carlito-Regular.ttf PATHS /usr/share/fonts/truetype/crosextra NO_DEFAULT_PATH)
# An optional last argument names the only characters to bake: the first frame's own small fonts
# (<face>_startup) carry just the caption they show, so the first frame decodes a page of a few
# glyphs.
function(bake_font name ttf size stroke bold)
  set(chars)
  if(ARGC GREATER 5)
    set(chars --chars ${ARGV5})
  endif()
  set(outs ${asset_out}/fonts/${name}.fnt ${asset_out}/fonts/${name}.png)
  add_custom_command(OUTPUT ${outs}
    COMMAND bake font --name ${name} --ttf ${ttf} --size ${size} --stroke ${stroke} --bold ${bold} ${chars}
            --out ${asset_out}/fonts
    DEPENDS bake ${ttf}
    COMMENT "Baking font ${name}" VERBATIM)
  set(asset_outputs ${asset_outputs} ${outs} PARENT_SCOPE)
endfunction()
if(CHAINPAW_TITLE_TTF AND CHAINPAW_BODY_TTF)
  # Titles: the rounded face made heavier, baked near the largest size the game draws them.
  bake_font(WiGuru_2 ${CHAINPAW_TITLE_TTF} 84 0 4)
  # The spinner's caption (core::StartupFiles::spinnerCaption).
  bake_font(WiGuru_2_startup ${CHAINPAW_TITLE_TTF} 84 0 4 "Loading...")
  bake_font(WiGuru_2_Stroke ${CHAINPAW_TITLE_TTF} 84 7 4)
  bake_font(Calibri ${CHAINPAW_BODY_TTF} 48 0 0)
else()
  message(WARNING "bake: fonts-comfortaa or fonts-crosextra-carlito is missing (run scripts/deps); fonts are not baked")
endif()

# Sounds: assets/sounds/<name>.json -> sounds/<name>.ogg (Ogg Vorbis)
# Recipes share the voices of assets/sounds/palette.voices.
file(GLOB recipes CONFIGURE_DEPENDS ${asset_src}/sounds/*.json)
set(palette ${asset_src}/sounds/palette.voices)
foreach(recipe IN LISTS recipes)
  get_filename_component(name ${recipe} NAME_WE)
  add_custom_command(OUTPUT ${asset_out}/sounds/${name}.ogg
    COMMAND bake sound --recipe ${recipe} --out ${asset_out}/sounds
    # A build tree from before sounds shipped as Ogg still holds the raw WAV of the same name.
    COMMAND ${CMAKE_COMMAND} -E rm -f ${asset_out}/sounds/${name}.wav
    DEPENDS bake ${recipe} ${palette}
    COMMENT "Baking sound ${name}" VERBATIM)
  list(APPEND asset_outputs ${asset_out}/sounds/${name}.ogg)
endforeach()

# Particle configurations are used as they stand.
file(GLOB pex_files CONFIGURE_DEPENDS ${asset_src}/particles/*.pex)
foreach(pex IN LISTS pex_files)
  get_filename_component(file ${pex} NAME)
  add_custom_command(OUTPUT ${asset_out}/particles/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pex} ${asset_out}/particles/${file}
    DEPENDS ${pex} VERBATIM)
  list(APPEND asset_outputs ${asset_out}/particles/${file})
endforeach()

# A strip of each particle effect's burst, drawn with the level pictures, to check the effects by eye.
if(CHAINPAW_BODY_TTF AND pex_files)
  add_custom_command(OUTPUT ${asset_out}/previews/particles.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${asset_out}/previews
    COMMAND bake particles --atlas ${asset_out}/atlases/items.xml --font ${CHAINPAW_BODY_TTF}
            --out ${asset_out}/previews/particles.png ${pex_files}
    DEPENDS bake ${pex_files} ${asset_out}/atlases/items.xml ${asset_out}/atlases/items.png
    COMMENT "Drawing the particle previews" VERBATIM)
  list(APPEND asset_outputs ${asset_out}/previews/particles.png)
endif()

# Timeline-animation bundles: assets/animations/<name>/animation.json + parts/*.svg -> bundles/<name>.zip
file(GLOB bundle_sources CONFIGURE_DEPENDS ${asset_src}/animations/*/animation.json)
foreach(source IN LISTS bundle_sources)
  get_filename_component(folder ${source} DIRECTORY)
  get_filename_component(name ${folder} NAME)
  file(GLOB parts CONFIGURE_DEPENDS ${folder}/parts/*.svg)
  # A strip of every fourth frame beside the contact sheet shows how the animation moves.
  add_custom_command(OUTPUT ${asset_out}/bundles/${name}.zip ${asset_out}/previews/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${asset_out}/previews
    COMMAND bake timeline --source ${source} --scale ${CHAINPAW_ASSET_SCALE} --out ${asset_out}/bundles/${name}.zip
            --preview ${asset_out}/previews/${name}.png
    DEPENDS bake ${source} ${parts}
    COMMENT "Baking animation bundle ${name}" VERBATIM)
  list(APPEND asset_outputs ${asset_out}/bundles/${name}.zip ${asset_out}/previews/${name}.png)
endforeach()

# The contact sheet: every picture with its name, to check the look at a glance.
if(CHAINPAW_BODY_TTF)
  add_custom_command(OUTPUT ${asset_out}/contact_sheet.png
    COMMAND bake sheet --out ${asset_out}/contact_sheet.png --font ${CHAINPAW_BODY_TTF} ${atlas_descriptors} ${single_pngs}
    DEPENDS bake ${atlas_descriptors} ${single_pngs}
    COMMENT "Drawing the contact sheet" VERBATIM)
  list(APPEND asset_outputs ${asset_out}/contact_sheet.png)
endif()

# `assets` is the whole package: these files and location 0's bundles (tools/locationbundle adds
# them). It runs no command itself, so the bakes here do not wait for the bundles, nor they for these.
add_custom_target(baked_assets ALL DEPENDS ${asset_outputs})
add_custom_target(assets ALL)
add_dependencies(assets baked_assets)
