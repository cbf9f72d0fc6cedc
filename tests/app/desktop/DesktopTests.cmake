# The desktop front end's tests, included from tests/CMakeLists.txt once test_app exists: the
# test_app suite links the desktop library, and a screenshot of a real window under Xvfb must
# show something.
if(NOT TARGET test_app)
  return()
endif()

if(NOT RW_BUILD_DESKTOP)
  # Without the desktop library its tests cannot link; the rest of test_app still runs.
  get_target_property(app_test_sources test_app SOURCES)
  list(FILTER app_test_sources EXCLUDE REGEX "/app/desktop/")
  set_target_properties(test_app PROPERTIES SOURCES "${app_test_sources}")
  return()
endif()

target_link_libraries(test_app PRIVATE rw_desktop)

# After the frame count come what the screen must show: the scene's name or texts the UI drew
# (checked in the screenshot's JSON report). A first launch passes the start-up bar (the consent
# answered ahead), rides out of the station and stops on the start tutorial's aiming hint within
# about eleven seconds.
add_test(NAME desktop_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot
    900 Normal "Drag to aim the gun")
# Nobody is there to answer the consent question or close an advertisement: it is answered
# ahead and no advertisement fills.
set_tests_properties(desktop_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "RW_PLAY_EXTRA=--consent agree --fill-rate 0")

# A crowded fight drawn with the art set: the train's hit-point bar shows above it (a framed green
# run longer than any enemy's bar) and the frame holds pictures, not flat fills (the same fight
# drawn with --flat-shapes has about 730 colours, the antialiased text's included; with the art
# set about 40,000).
add_test(NAME desktop_screenshot_fight
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_fight
    90)
set_tests_properties(desktop_screenshot_fight PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "RW_PLAY_EXTRA=--bench-render 90 --consent agree --fill-rate 0;RW_IMAGE_CHECK_EXTRA=--colours 1500 --bar 51,217,51 --bar-width 120")

# Moments no frame count reaches: the bot plays the first launch in the window until the ability
# choice is dealt (the tutorial's, after the first phase) or the first boss arrives, and the
# picture is taken a few frames later.
add_test(NAME desktop_screenshot_ability_choice
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_ability_choice
    30 Normal "You reach booster" "Pick an ability!")
set_tests_properties(desktop_screenshot_ability_choice PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "RW_PLAY_EXTRA=--screenshot-at ability-choice --consent agree --fill-rate 0;RW_IMAGE_CHECK_EXTRA=--colours 1500")
add_test(NAME desktop_screenshot_boss
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_boss
    60 Normal "BOSS IS COMING!")
set_tests_properties(desktop_screenshot_boss PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "RW_PLAY_EXTRA=--screenshot-at boss --consent agree --fill-rate 0;RW_IMAGE_CHECK_EXTRA=--colours 1500 --bar 51,217,51 --bar-width 120")

# The bot's first gun upgrade on the upgrade menu bursts over the gun: the window draws the
# burst's sparkles on the menu's canvas.
add_test(NAME desktop_screenshot_upgrade_burst
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_upgrade_burst
    12 Normal "Upgrade" "Rail Blaster")
set_tests_properties(desktop_screenshot_upgrade_burst PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT "RW_PLAY_EXTRA=--screenshot-at burst:UpgradeMenu/Panel/GunPage/fxUpgrade --consent agree --fill-rate 0;RW_IMAGE_CHECK_EXTRA=--colours 1500;RW_REPORT_MATCH=\"uiParticles\": [1-9]")

# Without its font or an audio device the game still starts and plays: labels become boxes and
# it runs silent.
add_test(NAME desktop_screenshot_without_font_or_audio
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_bare
    900 Normal "Drag to aim the gun")
set_tests_properties(desktop_screenshot_without_font_or_audio PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
  ENVIRONMENT
    "RW_PLAY_EXTRA=--consent agree --fill-rate 0 --font ${CMAKE_CURRENT_BINARY_DIR}/no-such-font.ttf;SDL_AUDIODRIVER=no-such-driver")

# A first start without an answer given ahead opens on the consent question.
add_test(NAME desktop_screenshot_consent
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.sh
    $<TARGET_FILE:railwarden> $<TARGET_FILE:rw_image_check> ${CMAKE_CURRENT_BINARY_DIR}/desktop_screenshot_consent
    30 Startup "Your privacy" "Agree" "No, thanks")
set_tests_properties(desktop_screenshot_consent PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# The display and audio libraries under a real window (D-Bus, the GL driver) keep allocations to
# the end of the process; the leak checker would blame the game for them. Our own code's leaks are
# caught by the unit suites, which run without them.
if(RW_SANITIZE)
  set_property(TEST desktop_screenshot desktop_screenshot_without_font_or_audio desktop_screenshot_consent desktop_screenshot_fight
    desktop_screenshot_ability_choice desktop_screenshot_boss APPEND PROPERTY
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
