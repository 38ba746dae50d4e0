# Sourced by the install tests that need another user (as root): `other_user` is an id above
# the usual ones that names neither a user nor a group (empty when none is free), and
# `as_other_user` runs a command as that user and group, with no other groups and none of
# root's rights, or only those `other_user_caps` names (setpriv's form: +dac_read_search).
other_user=
for id in $(seq 64000 64999); do
  getent passwd "$id" >/dev/null || getent group "$id" >/dev/null || { other_user=$id; break; }
done
other_user_caps=
as_other_user() {
  if [ -n "$other_user_caps" ]; then
    setpriv --reuid="$other_user" --regid="$other_user" --clear-groups \
            --inh-caps="$other_user_caps" --ambient-caps="$other_user_caps" -- "$@"
  else
    setpriv --reuid="$other_user" --regid="$other_user" --clear-groups -- "$@"
  fi
}
