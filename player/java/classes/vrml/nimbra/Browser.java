package vrml.nimbra;

// The player's support classes: their version, checked by the player.
public class Browser {
    public static long version = 210;
}
