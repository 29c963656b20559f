# The system's directory that zan searches for zan.cfg and zan.xpt after
# the program's own and the user's.  /etc/zanmark for the package; a build
# for another prefix may point it elsewhere.
set(ZAN_SYSCONFDIR "/etc/zanmark" CACHE PATH "System directory searched for zan.cfg and zan.xpt")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/translator/run/locations.cc APPEND PROPERTY
  COMPILE_DEFINITIONS "ZAN_SYSCONFDIR=\"${ZAN_SYSCONFDIR}\"")
